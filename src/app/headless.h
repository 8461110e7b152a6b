#pragma once

#include "app/options.h"

namespace dt {

// Plays the game without a window, in real time, until it quits or is
// interrupted (with --record in fixed frames, printing the digest at the end).
int runHeadless(const Options& options);

// Plays the options' autoplay levels as fast as the machine allows: 0 when every one was won.
int runAutoplayHeadless(const Options& options);

// Plays the options' recording back in fixed frames and prints the world's
// digest: 0 when it played to its end, 1 for a bad file or an interruption.
int runReplayHeadless(const Options& options);

// Runs the options' scenario script: 0 when every expectation held, 1 otherwise.
int runScenarioFile(const Options& options);

} // namespace dt
