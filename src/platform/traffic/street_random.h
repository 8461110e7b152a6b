#pragma once

#include "platform/random.h"

namespace dt {

// The street life's own random numbers: where agents appear and which way they
// turn never shift the game's own draws (rewards, fights). Seeded from the
// game's seed, so seeds give different streets and one seed the same ones.
Random& streetRandom();
void seedStreetRandom(std::uint32_t gameSeed);

} // namespace dt
