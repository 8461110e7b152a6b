/*
 * Keeps the playing flag and playhead of one source; no samples are handled here. onEnable
 * registers it with the engine's AudioSystem, whose update drives advance, and onDisable stops and
 * unregisters it.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace dt {

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip)
{
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::play()
{
    if (!clip_ || !activeAndEnabled()) {
        debugLog().write(fmt::format("AudioSource on {} cannot play: {}", object().name(),
                                     clip_ ? "it is disabled or inactive" : "it has no clip"));
        return;
    }
    playing_ = true;
    playhead_ = 0.0f;
}

void AudioSource::stop()
{
    playing_ = false;
    playhead_ = 0.0f;
}

bool AudioSource::isPlaying() const { return playing_ && activeAndEnabled(); }

void AudioSource::onEnable()
{
    engine().audio().add(*this);
    if (playOnEnable_)
        play();
}

void AudioSource::onDisable()
{
    stop();
    engine().audio().remove(*this);
}

void AudioSource::advance(float realDelta)
{
    // Only play() sets playing_, and it demands a clip, so clip_ is not null below.
    if (!playing_)
        return;
    playhead_ += realDelta;
    const float length = clip_->length;
    if (playhead_ < length)
        return;
    // In a 2 s loop a playhead of 2.3 wraps to 0.3; zero length must stop, as fmod would give NaN.
    if (loop_ && length > 0.0f)
        playhead_ = std::fmod(playhead_, length);
    else
        stop();
}

} // namespace dt
