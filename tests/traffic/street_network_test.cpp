#include "content/city_blocks.h"
#include "platform/random.h"
#include "platform/traffic/graph_walker.h"
#include "platform/traffic/street_network.h"

#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <queue>

namespace dt::test {
namespace {

struct Layout {
    const char* label;
    std::vector<Road> roads;
    int arms; // road ends at junctions, dead ends included
};

// The arm counts are worked out by hand. In the T, the through road gives two arms at the junction
// and the side road one, and the three outer dead ends add one each: 6. The crossroads has four at
// the junction and four dead ends: 8.
const Layout layouts[] = {
    {"OneRoadWithTwoDeadEnds", {Road{{0, -100}, {0, 100}, 14}}, 2},
    {"TJunction", {Road{{-100, 0}, {100, 0}, 14}, Road{{0, 0}, {0, 100}, 14}}, 6},
    {"Crossroads", {Road{{-100, 0}, {100, 0}, 14}, Road{{0, -100}, {0, 100}, 14}}, 8},
    {"TheCity", cityRoads(), 80},
};

float distanceToSegment(glm::vec2 p, const Road& r)
{
    const glm::vec2 d = r.to - r.from;
    // Clamping t keeps the closest point between the road's two ends, so a point past an end is
    // measured to that end. The road must have a length, or this divides by zero.
    const float t = std::clamp(glm::dot(p - r.from, d) / glm::dot(d, d), 0.0f, 1.0f);
    return glm::distance(p, r.from + d * t);
}

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

// On the carriageway of `r`, or within `margin` of its edges.
bool onRoad(glm::vec2 p, const Road& r, float margin)
{
    const float length = glm::distance(r.from, r.to);
    const glm::vec2 d = (r.to - r.from) / length;
    const float along = glm::dot(p - r.from, d);
    // The sideways distance comes from projecting onto the road's normal. For a road 14 wide and a
    // margin of 1, a point counts as on the road while it is less than 7 + 1 = 8 from the centre
    // line and between the two ends.
    const float across = std::abs(glm::dot(p - r.from, glm::vec2(d.y, -d.x)));
    return along >= 0.0f && along <= length && across < r.width / 2.0f + margin;
}

// Every node reached from node 0 along the edges.
int reachable(const RoadGraph& g)
{
    // A breadth-first search that marks nodes as they are queued, so a node with several edges
    // leading to it is counted once. It starts by marking node 0, so the graph must not be empty;
    // the callers assert that first.
    std::vector<bool> seen(static_cast<std::size_t>(g.size()), false);
    std::queue<int> open;
    open.push(0);
    seen[0] = true;
    int count = 1;
    while (!open.empty()) {
        const int at = open.front();
        open.pop();
        for (const RoadEdge& e : g.node(at).next)
            if (!seen[static_cast<std::size_t>(e.to)]) {
                seen[static_cast<std::size_t>(e.to)] = true;
                ++count;
                open.push(e.to);
            }
    }
    return count;
}

class StreetNetworkOf : public ::testing::TestWithParam<Layout> {};

TEST_P(StreetNetworkOf, LanesLeadEverywhereAndKeepRight)
{
    const Layout& layout = GetParam();
    const StreetNetwork n = buildStreetNetwork(layout.roads, 3.0f);
    const RoadGraph& lanes = n.lanes;
    ASSERT_FALSE(lanes.empty());
    for (const RoadNode& node : lanes.nodes())
        EXPECT_FALSE(node.next.empty()) << "no lane ends nowhere";
    EXPECT_EQ(reachable(lanes), lanes.size()) << "every lane can be reached";

    // Along each road a lane runs a lane's width right of the centre line.
    for (int from = 0; from < lanes.size(); ++from)
        for (const RoadEdge& e : lanes.node(from).next) {
            const glm::vec2 a = flat(lanes.node(from).position);
            const glm::vec2 b = flat(lanes.node(e.to).position);
            if (glm::distance(a, b) < 20.0f)
                continue; // a turn or a way through a junction
            const glm::vec2 mid = (a + b) * 0.5f;
            const glm::vec2 heading = glm::normalize(b - a);
            const auto road =
                std::min_element(layout.roads.begin(), layout.roads.end(), [&](const Road& x, const Road& y) {
                    return distanceToSegment(mid, x) < distanceToSegment(mid, y);
                });
            EXPECT_NEAR(distanceToSegment(mid, *road), laneOffset(road->width), 0.01f);
            // From the centre line across to the lane, seen from the lane's heading.
            const glm::vec2 d = glm::normalize(road->to - road->from);
            const glm::vec2 toMid = mid - road->from;
            const glm::vec2 across = toMid - d * glm::dot(toMid, d);
            // Right of a heading is (heading.y, -heading.x) when +z is forward.
            EXPECT_GT(glm::dot(across, glm::vec2(heading.y, -heading.x)), 0.0f) << "keeps right";
        }
}

TEST_P(StreetNetworkOf, SidewalksStayOffTheRoadsButAtTheirCrossings)
{
    const Layout& layout = GetParam();
    const StreetNetwork n = buildStreetNetwork(layout.roads, 3.0f);
    const RoadGraph& walks = n.sidewalks;
    ASSERT_FALSE(walks.empty());
    EXPECT_EQ(reachable(walks), walks.size()) << "one connected sidewalk network";
    int crossings = 0;
    for (int from = 0; from < walks.size(); ++from) {
        for (const RoadEdge& e : walks.node(from).next) {
            EXPECT_NE(walks.edge(e.to, from), nullptr) << "walkable both ways";
            crossings += e.crossing ? 1 : 0;
            if (e.crossing)
                continue;
            // Five samples, both ends included, stand for the whole edge, each tested against
            // every road of the layout and not just the nearest one.
            for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                const glm::vec2 p = glm::mix(flat(walks.node(from).position), flat(walks.node(e.to).position), t);
                for (const Road& r : layout.roads)
                    EXPECT_FALSE(onRoad(p, r, 1.0f)) << "on the carriageway at " << p.x << "," << p.y;
            }
        }
    }
    // Edges are directed, so a crossing walked both ways was counted twice above: the T's 6 arms
    // must give 12.
    EXPECT_EQ(crossings, 2 * layout.arms) << "one crossing, both ways, over every road at every junction";
}

INSTANTIATE_TEST_SUITE_P(Layouts, StreetNetworkOf, ::testing::ValuesIn(layouts));

TEST(GraphWalker, PointAheadIsWhereAdvancingTakesIt)
{
    const StreetNetwork n = buildStreetNetwork(cityRoads(), 3.0f);
    Random planA(3);
    Random planB(3);
    GraphWalker looking;
    GraphWalker moving;
    const GraphPoint start = n.lanes.nearestPoint({-116.5f, 0, -60});
    looking.place(n.lanes, start, planA);
    moving.place(n.lanes, start, planB);
    for (float distance : {0.0f, 3.0f, 25.0f, 57.5f}) {
        // Each distance is tried on a fresh copy, so the four are measured from the same start and
        // do not add up.
        GraphWalker copy = moving;
        // This seed differs from the one used for placing, and pointAhead() is given no generator,
        // so the two can agree only if the way ahead is settled before advance() draws from this
        // one.
        Random same(11);
        const glm::vec3 predicted = copy.pointAhead(distance);
        copy.advance(distance, same);
        EXPECT_LT(glm::distance(predicted, copy.position()), 1e-3f) << distance;
    }
}

TEST(GraphWalker, NeverTurnsBackWhereThereIsAnotherWay)
{
    const StreetNetwork n = buildStreetNetwork(cityRoads(), 3.0f);
    Random random(5);
    GraphWalker w;
    w.place(n.sidewalks, n.sidewalks.nearestPoint({-111.5f, 0, -80}), random);
    int lastFrom = w.from();
    int nodesPassed = 0;
    // 20000 steps of 0.1 m make a walk of 2 km. The steps are short so that from() changes by one
    // node at a time, which the assertion below relies on to compare neighbours.
    for (int step = 0; step < 20000; ++step) {
        w.advance(0.1f, random);
        if (w.from() == lastFrom)
            continue;
        const int passed = w.from();
        ASSERT_NE(n.sidewalks.edge(lastFrom, passed), nullptr) << "one node at a time";
        // A node with a single way on is a dead end, where turning back is the only choice, so it
        // is left out of the check.
        if (n.sidewalks.node(passed).next.size() > 1) {
            EXPECT_NE(w.to(), lastFrom);
        }
        lastFrom = passed;
        ++nodesPassed;
    }
    EXPECT_GT(nodesPassed, 50);
}

} // namespace
} // namespace dt::test
