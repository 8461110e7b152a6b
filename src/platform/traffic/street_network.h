#pragma once

#include "platform/traffic/road_graph.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

// A straight road on the ground plane, by its centre line (x, z) and width.
struct Road {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float width = 14.0f;
};

// What cars and people follow through a city.
struct StreetNetwork {
    // One lane each way on every road, keeping right; at a junction every lane
    // coming in leads into every lane going out except straight back.
    RoadGraph lanes;
    // Both sides of every road, walkable both ways, round every corner; at each
    // junction a crossing over every road that meets it.
    RoadGraph sidewalks;
};

// Roads meet where their centre lines cross. A road end that lies within the
// junction it leads out of is no street of its own.
StreetNetwork buildStreetNetwork(const std::vector<Road>& roads, float sidewalkWidth);

// How far the lanes of a road lie from its centre line.
inline float laneOffset(float roadWidth) { return roadWidth / 4.0f; }

} // namespace dt
