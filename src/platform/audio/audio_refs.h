#pragma once

#include "platform/audio/audio_source.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

#include <vector>

namespace dt {

// A missing source stays silent.

inline void play(const Ref<AudioSource>& source)
{
    if (AudioSource* s = source.get())
        s->play();
}

// Starts or stops the source on each object of the list.
inline void playAll(const std::vector<Ref<SceneObject>>& holders, bool playing)
{
    for (const Ref<SceneObject>& o : holders)
        if (o)
            if (AudioSource* s = o->get<AudioSource>())
                playing ? s->play() : s->stop();
}

inline void setVolume(const Ref<AudioSource>& source, float volume)
{
    if (AudioSource* s = source.get())
        s->setVolume(volume);
}

} // namespace dt
