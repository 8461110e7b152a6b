#pragma once

#include "app/options.h"

#include <optional>

namespace dt {

// Plays the game in a window. Gives nothing back when no display can be opened,
// so the caller can fall back to headless play.
std::optional<int> runDesktop(const Options& options);

} // namespace dt
