/*
 * Null-tolerant shorthands for driving a referenced source: each resolves the reference once and
 * forwards the call only when that gives a pointer.
 */
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/ref.h"

namespace dt {

// A missing source stays silent.

inline void play(const Ref<AudioSource>& source)
{
    if (AudioSource* s = source.get())
        s->play();
}

inline void setVolume(const Ref<AudioSource>& source, float volume)
{
    if (AudioSource* s = source.get())
        s->setVolume(volume);
}

} // namespace dt
