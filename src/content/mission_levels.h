#pragma once

#include "flow/task_marker.h"

#include <array>
#include <vector>

namespace dt {

// The task tracker's markers, one entry each: the levels whose tasks move on
// from marker to marker, what each task asks and where it is done.
inline constexpr int taskMarkerCount = 4;
const std::array<std::vector<TaskMarker::Step>, taskMarkerCount>& missionTaskSteps();

} // namespace dt
