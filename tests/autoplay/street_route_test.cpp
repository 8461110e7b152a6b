/*
 * Checks the first waypoint StreetRoute gives on a small grid: the target itself when it can be
 * reached directly, otherwise the junction to drive to first.
 */
#include "autoplay/street_route.h"

#include <gtest/gtest.h>

#include <vector>

namespace dt::test {
namespace {

// Three streets each way, 60 apart, 14 wide; no buildings within 20 of the centre.
StreetRoute grid()
{
    std::vector<Road> roads;
    // Each value adds one street along z and one along x, six in all with nine junctions. The ends
    // at 67 are 60 plus half the width, so the outer streets cover their corner junctions fully.
    for (float at : {-60.0f, 0.0f, 60.0f}) {
        roads.push_back(Road{{at, -67}, {at, 67}, 14});
        roads.push_back(Road{{-67, at}, {67, at}, 14});
    }
    return StreetRoute(roads, 20.0f);
}

TEST(StreetRoute, HeadsStraightOnOrToTheRightJunction)
{
    struct Case {
        const char* what;
        glm::vec2 from, to, expected;
    };
    // For the parallel street, the way by {60, 60} is 25 + 60 + 25 = 110, against 35 + 60 + 35 =
    // 130 by {60, 0}.
    const Case cases[] = {
        {"along one street", {0, 25}, {0, 55}, {0, 55}},
        {"across the open middle", {10, 10}, {-15, -12}, {-15, -12}},
        {"round a corner", {0, 40}, {40, 60}, {0, 60}},
        {"round the block by the nearer end", {-60, 45}, {-30, 60}, {-60, 60}},
        {"round the block the other way", {-60, 15}, {-30, 0}, {-60, 0}},
        {"to a parallel street", {60, 35}, {0, 35}, {60, 60}},
        {"from the middle of a junction", {0, 60}, {30, 60}, {30, 60}},
        {"from inside a block: straight on", {30, 30}, {-60, -30}, {-60, -30}},
    };
    const StreetRoute route = grid();
    for (const Case& c : cases) {
        const glm::vec2 next = route.nextWaypoint(c.from, c.to);
        EXPECT_NEAR(next.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(next.y, c.expected.y, 1e-3f) << c.what;
    }
}

} // namespace
} // namespace dt::test
