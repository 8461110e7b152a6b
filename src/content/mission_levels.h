#pragma once

#include <array>
#include <string>

namespace dt {

constexpr int missionLevelCount = 15;

// What the objective panel tells the player about each mission level.
const std::array<std::string, missionLevelCount>& missionObjectives();

// Seconds on the countdown of a timed level; 0 for levels without one.
float missionCountdown(int level);

} // namespace dt
