#pragma once

#include <array>
#include <optional>

namespace dt {

// The frame rate the picture a player gets must keep.
inline constexpr double targetFrameMilliseconds = 1000.0 / 60.0;
// The lowest level that draws the 3D view at full resolution. Only a machine
// on which it runs slower than this many milliseconds a frame (under 40 fps)
// gets the blurry level below.
inline constexpr int fullResolutionLevel = 1;
inline constexpr double fullResolutionLimitMilliseconds = 1000.0 / 40.0;

// Median frame time measured at each quality level; a level not measured has none.
using LevelFrameTimes = std::array<std::optional<double>, 3>;

// The highest level at full resolution that keeps 60 fps; when none does, the
// full-resolution level, unless it misses badly. With nothing measured, the
// full-resolution level.
int chooseQualityLevel(const LevelFrameTimes& milliseconds);

} // namespace dt
