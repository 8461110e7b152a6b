/*
 * Finds the way between two ground points over a set of straight roads. The constructor works out
 * the junctions once, and nextWaypoint runs Dijkstra's search over the start, the goal and those
 * junctions. Two nodes are linked when one road holds both or both lie in the open square. Only
 * the first leg is returned, so a caller has to ask again as it moves.
 */
#include "autoplay/street_route.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dt {

namespace {

// Point on segment ab nearest to p.
glm::vec2 nearestOn(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping keeps the point on the segment: for a (0, 0), b (10, 0) and p (13, 4), t is 1.3,
    // cut to 1, which gives (10, 0). A road of no length yields a instead of dividing by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Where two straight roads cross, if they do.
bool crossing(const Road& r, const Road& s, glm::vec2& at)
{
    const glm::vec2 d = r.to - r.from, e = s.to - s.from;
    const float denominator = d.x * e.y - d.y * e.x;
    // Parallel roads have no single crossing, and overlapping ones are treated the same way.
    if (std::abs(denominator) < 1e-6f)
        return false;
    const glm::vec2 w = s.from - r.from;
    // For r from (0, 0) to (10, 0) and s from (4, -5) to (4, 5), the denominator is 100, t is 0.4
    // and u is 0.5, so they cross at (4, 0).
    const float t = (w.x * e.y - w.y * e.x) / denominator;
    const float u = (w.x * d.y - w.y * d.x) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
        return false;
    at = r.from + d * t;
    return true;
}

} // namespace

StreetRoute::StreetRoute(std::vector<Road> roads, float open) : roads_(std::move(roads)), open_(open)
{
    // Reads the member, since the parameter has been moved from. Starting j past i tests each pair
    // once.
    for (std::size_t i = 0; i < roads_.size(); ++i)
        for (std::size_t j = i + 1; j < roads_.size(); ++j)
            if (glm::vec2 at; crossing(roads_[i], roads_[j], at))
                junctions_.push_back(at);
}

bool StreetRoute::onRoad(const Road& road, glm::vec2 p) const
{
    return glm::distance(nearestOn(road.from, road.to, p), p) <= road.width * 0.5f;
}

bool StreetRoute::inOpen(glm::vec2 p) const { return std::abs(p.x) < open_ && std::abs(p.y) < open_; }

glm::vec2 StreetRoute::nextWaypoint(glm::vec2 from, glm::vec2 to) const
{
    // Nodes: the start, the goal, then every junction.
    std::vector<glm::vec2> nodes{from, to};
    nodes.insert(nodes.end(), junctions_.begin(), junctions_.end());
    const std::size_t n = nodes.size();
    auto linked = [&](std::size_t a, std::size_t b) {
        if (inOpen(nodes[a]) && inOpen(nodes[b]))
            return true;
        for (const Road& road : roads_)
            if (onRoad(road, nodes[a]) && onRoad(road, nodes[b]))
                return true;
        return false;
    };
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    // The value n stands for no predecessor, as no node has that index.
    std::vector<std::size_t> previous(n, n);
    std::vector<bool> done(n, false);
    cost[0] = 0.0f;
    for (;;) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && cost[i] < std::numeric_limits<float>::max() && (best == n || cost[i] < cost[best]))
                best = i;
        // Either nothing more can be reached, or the goal is the cheapest open node and its cost
        // is final.
        if (best == n || best == 1)
            break;
        done[best] = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (done[i] || !linked(best, i))
                continue;
            if (float c = cost[best] + glm::distance(nodes[best], nodes[i]); c < cost[i]) {
                cost[i] = c;
                previous[i] = best;
            }
        }
    }
    // Off every street and out of the open: nothing better than straight on.
    if (previous[1] == n)
        return to;
    // Walks back from the goal to the node that follows the start. With a path 0, 5, 3, 1 it steps
    // from 1 to 3 to 5 and returns node 5; a goal linked directly to the start is returned itself.
    std::size_t step = 1;
    while (previous[step] != 0)
        step = previous[step];
    return nodes[step];
}

} // namespace dt
