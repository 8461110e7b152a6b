#pragma once

#include "app/options.h"

#include <memory>

namespace dt {

class Engine;

// The safe area and density chosen by options or settings, onto the screen.
void applyDisplayChoice(Engine& engine, const DisplayChoice& choice);
// Whether the window is to draw on OpenGL ES, by option or setting.
bool wantsOpenGlEs(const Options& options);

// An engine with the game's content, started the way a launch starts it.
std::unique_ptr<Engine> startGame(const Options& options, bool headless);

} // namespace dt
