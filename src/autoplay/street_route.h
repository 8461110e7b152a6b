#pragma once

#include "platform/traffic/street_network.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

// The way a player who knows the map walks or drives between two places:
// straight when both lie on one street, or in the open middle of the city,
// else along the streets by the shortest run of junctions.
class StreetRoute {
public:
    // `open` is the half size of the square round the centre with no buildings.
    StreetRoute(std::vector<Road> roads, float open);

    // Where to head for now, on the way from `from` to `to`.
    glm::vec2 nextWaypoint(glm::vec2 from, glm::vec2 to) const;

private:
    bool onRoad(const Road& road, glm::vec2 p) const;
    bool inOpen(glm::vec2 p) const;

    std::vector<Road> roads_;
    std::vector<glm::vec2> junctions_;
    float open_;
};

} // namespace dt
