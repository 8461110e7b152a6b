#pragma once

#include "flow/task_marker.h"

#include <array>
#include <string>
#include <vector>

namespace dt {

constexpr int missionLevelCount = 15;

// What the objective panel tells the player about each mission level.
const std::array<std::string, missionLevelCount>& missionObjectives();

// Seconds on the countdown of a timed level; 0 for levels without one.
float missionCountdown(int level);

// The task tracker's markers, one entry each: the levels whose tasks move on
// from marker to marker, what each task asks and where it is done.
inline constexpr int taskMarkerCount = 4;
const std::array<std::vector<TaskMarker::Step>, taskMarkerCount>& missionTaskSteps();

} // namespace dt
