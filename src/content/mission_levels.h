#pragma once

#include "flow/task_marker.h"

#include <array>
#include <vector>

namespace dt {

// The task tracker's markers, one entry each: marker i carries the i-th task
// of every level in the mission table, what it asks and where it is done.
inline constexpr int taskMarkerCount = 4;
const std::array<std::vector<TaskMarker::Step>, taskMarkerCount>& missionTaskSteps();

} // namespace dt
