#pragma once

#include "app/options.h"

#include <memory>

namespace dt {

class Engine;

// An engine with the game's content, started the way a launch starts it.
std::unique_ptr<Engine> startGame(const Options& options, bool headless);

} // namespace dt
