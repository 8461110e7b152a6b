#pragma once

#include <string>

namespace dt {

class Engine;

// A fingerprint of where the game stands: where every active object is, the
// player's health, the coins and the mission counters. Two runs that played
// the same game print the same one.
std::string worldDigest(Engine& engine);

} // namespace dt
