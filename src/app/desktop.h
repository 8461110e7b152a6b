#pragma once

#include "app/options.h"

#include <optional>

namespace dt {

// Plays the game in a window: the front end (front_end.h) around a game run
// driven by real time. Gives nothing back when no display can be opened, so
// the caller can fall back to headless play; --screenshot and --bench-frames
// need a display and fail with status 1 without one.
std::optional<int> runDesktop(const Options& options);

} // namespace dt
