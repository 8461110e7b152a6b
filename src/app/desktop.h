#pragma once

#include "app/options.h"

#include <optional>

namespace dt {

// Plays the game in a window: the front end (front_end.h) around a game run
// driven by real time. Gives nothing back when no display can be opened, so
// the caller can fall back to headless play; --screenshot and --bench-frames
// need a display and fail with status 1 without one.
std::optional<int> runDesktop(const Options& options);

// Plays the options' scenario script in a window at real speed, each frame
// drawn. The window only shows it: the script alone feeds the game, at the
// screen size a headless run has, so the script ends as it does headless.
// With --screenshot the last frame is saved as a PNG. The status is that of
// --scenario; 1 without a display.
int runScenarioInWindow(const Options& options);

} // namespace dt
