#pragma once

#include "app/options.h"

namespace dt {

// Plays the game without a window, in real time, until it quits or is interrupted.
int runHeadless(const Options& options);

// Plays the options' autoplay levels as fast as the machine allows: 0 when every one was won.
int runAutoplayHeadless(const Options& options);

// Runs the options' scenario script: 0 when every expectation held, 1 otherwise.
int runScenarioFile(const Options& options);

} // namespace dt
