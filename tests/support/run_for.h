#pragma once

#include "platform/engine.h"

namespace dt::test {

inline constexpr float frame = 1.0f / 60;

// Plays `seconds` of game in frames of 1/60 s.
inline void runFor(Engine& engine, float seconds)
{
    for (int i = 0; i < static_cast<int>(seconds / frame); ++i)
        engine.frame(frame);
}

} // namespace dt::test
