#pragma once

namespace dt {

class Engine;

// How often the window draws, for the battery's sake: play (and the splash
// and loading bars) at the display's refresh (vsync) or at most 60 frames a
// second, and still screens (the menus and the shop, a paused game, a result
// panel) at most 30. The game is stepped once a frame, so it steps no faster
// either.
inline constexpr double playFramesPerSecond = 60.0;
inline constexpr double stillFramesPerSecond = 30.0;

bool stillScreen(Engine& engine);

// The shortest time a frame of the window takes, in seconds: 0 leaves the
// pace to a swap that waits for the display.
double shortestFrameSeconds(Engine& engine, bool vsync);

} // namespace dt
