/*
 * Keeps raw pointers to the enabled sources, in the order they joined, and walks them to advance
 * playheads or to hand audible sounds to a callback. It owns none of them, so a source must be
 * removed before it is destroyed.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"

#include <algorithm>

namespace dt {

void AudioSystem::add(AudioSource& source)
{
    // A source listed twice would advance at double speed.
    if (!contains(source))
        sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

bool AudioSystem::contains(const AudioSource& source) const
{
    return std::find(sources_.begin(), sources_.end(), &source) != sources_.end();
}

void AudioSystem::update(float realDelta)
{
    if (paused_)
        return;
    for (AudioSource* source : sources_)
        source->advance(realDelta);
}

void AudioSystem::forEachPlaying(const std::function<void(const PlayingSound&)>& fn) const
{
    if (paused_)
        return;
    // By index: the mixer's callback must not be able to break the walk.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (const AudioSource* source = sources_[i]; source->isPlaying())
            fn({*source, *source->clip(), source->time(), source->volume()});
}

} // namespace dt
