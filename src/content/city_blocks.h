#pragma once

#include "platform/traffic/street_network.h"

#include <vector>

namespace dt {

class SceneObject;

// The room between a road's edge and the buildings.
inline constexpr float sidewalkWidth = 3.0f;

// The outer streets' far kerb, this far from the middle on every side.
inline constexpr float outerKerb = 130.0f;

// The canal along the east edge, past the grass beyond the east street.
inline constexpr float canalCentreX = 152.0f;
inline constexpr float canalWidth = 24.0f;

// The centre lines of the streets that buildCityBlocks lays.
std::vector<Road> cityRoads();

// The streets and buildings the gameplay happens in: ground, roads, solid blocks.
void buildCityBlocks(SceneObject& environment);

} // namespace dt
