#pragma once

#include "platform/engine.h"

#include <cmath>

namespace dt::test {

inline constexpr float frame = 1.0f / 60;

// Plays `seconds` of game in frames of 1/60 s: the nearest whole number of them.
inline void runFor(Engine& engine, float seconds)
{
    const long frames = std::lround(seconds / frame);
    for (long i = 0; i < frames; ++i)
        engine.frame(frame);
}

} // namespace dt::test
