#pragma once

#include "platform/traffic/street_network.h"

#include <vector>

namespace dt {

class SceneObject;

// The room between a road's edge and the buildings.
inline constexpr float sidewalkWidth = 3.0f;

// The centre lines of the streets that buildCityBlocks lays.
std::vector<Road> cityRoads();

// The streets and buildings the gameplay happens in: ground, roads, solid blocks.
void buildCityBlocks(SceneObject& environment);

} // namespace dt
