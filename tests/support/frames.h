#pragma once

#include "platform/engine.h"

#include <cmath>

namespace dt::test {

// The game's own frame. Tests that want arithmetic exact in binary pass
// their own frame length instead (a quarter second, a physics step).
inline constexpr float frameSeconds = 1.0f / 60;

// Whole frames of `frame` seconds in `seconds`, to the nearest frame.
inline int framesIn(float seconds, float frame = frameSeconds)
{
    return static_cast<int>(std::lround(seconds / frame));
}

// Plays `count` frames of `frame` seconds each.
inline void playFrames(Engine& engine, int count, float frame = frameSeconds)
{
    for (int i = 0; i < count; ++i)
        engine.frame(frame);
}

// Plays `seconds` of game in frames of `frame` seconds: the nearest whole
// number of them.
inline void runFor(Engine& engine, float seconds, float frame = frameSeconds)
{
    playFrames(engine, framesIn(seconds, frame), frame);
}

} // namespace dt::test
