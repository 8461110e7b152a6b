#pragma once

#include "platform/random.h"

namespace dt {

// The street life's own random numbers: where agents appear and which way they
// turn never shift the game's own draws (rewards, fights), and every run starts
// from the same sequence.
Random& streetRandom();

} // namespace dt
