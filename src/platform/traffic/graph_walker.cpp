#include "platform/traffic/graph_walker.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dt {

namespace {

float flatDistanceToSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b)
{
    const glm::vec2 p(point.x, point.z), s(a.x, a.z), e(b.x, b.z);
    const glm::vec2 d = e - s;
    const float lengthSquared = glm::dot(d, d);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - s, d) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (s + d * t));
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// How far along the segment from `a` to `b` it first comes within `area`, if it does.
std::optional<float> entryInto(const ClosedArea& area, glm::vec3 a, glm::vec3 b)
{
    const glm::vec2 start(a.x - area.centre.x, a.z - area.centre.z);
    const glm::vec2 d(b.x - a.x, b.z - a.z);
    const float length = glm::length(d);
    if (length <= 0.0f)
        return std::nullopt;
    const glm::vec2 u = d / length;
    // |start + u t| = radius
    const float half = glm::dot(start, u);
    const float square = half * half - glm::dot(start, start) + area.radius * area.radius;
    if (square < 0.0f)
        return std::nullopt;
    const float t = -half - std::sqrt(square);
    if (t < 0.0f || t > length)
        return std::nullopt;
    return t;
}

// How many turns ahead a way counts as closed when every way on from it is.
constexpr int closedLookAhead = 4;

bool leadsInto(const RoadGraph& graph, int a, int b, const std::vector<ClosedArea>& closed, int depth = closedLookAhead)
{
    if (edgeCrosses(graph, a, b, closed))
        return true;
    if (depth == 0)
        return false;
    const auto& ways = graph.node(b).next;
    bool anyOn = false;
    for (const RoadEdge& e : ways) {
        if (e.to == a)
            continue;
        anyOn = true;
        if (!leadsInto(graph, b, e.to, closed, depth - 1))
            return false;
    }
    return anyOn;
}

int pickNext(const RoadGraph& graph, int previous, int at, const std::vector<ClosedArea>& closed, Random& random)
{
    const auto& ways = graph.node(at).next;
    if (ways.empty())
        return previous;
    auto forward = [&](const RoadEdge& e) { return e.to != previous; };
    auto open = [&](const RoadEdge& e) {
        return forward(e) && (closed.empty() || !leadsInto(graph, at, e.to, closed));
    };
    const bool anyOpen = std::any_of(ways.begin(), ways.end(), open);
    auto choosable = [&](const RoadEdge& e) { return anyOpen ? open(e) : forward(e); };
    const int choices = static_cast<int>(std::count_if(ways.begin(), ways.end(), choosable));
    if (choices == 0)
        return ways.front().to;
    int pick = random.range(0, choices);
    for (const RoadEdge& e : ways)
        if (choosable(e) && pick-- == 0)
            return e.to;
    return ways.front().to;
}

} // namespace

bool wayLeadsInto(const RoadGraph& graph, int a, int b, const std::vector<ClosedArea>& areas)
{
    return !areas.empty() && leadsInto(graph, a, b, areas);
}

bool edgeCrosses(const RoadGraph& graph, int a, int b, const std::vector<ClosedArea>& areas)
{
    const glm::vec3 start = graph.node(a).position;
    const glm::vec3 end = graph.node(b).position;
    return std::any_of(areas.begin(), areas.end(), [&](const ClosedArea& area) {
        return flatDistanceToSegment(area.centre, start, end) < area.radius;
    });
}

void GraphWalker::closeOff(std::vector<ClosedArea> areas, Random& random)
{
    if (closed_.empty() && areas.empty())
        return;
    closed_ = std::move(areas);
    if (graph_)
        planFrom(1, random);
}

bool GraphWalker::headsIntoClosedArea() const
{
    if (!graph_ || closed_.empty())
        return false;
    int a = from_;
    for (int b : plan_) {
        if (edgeCrosses(*graph_, a, b, closed_))
            return true;
        a = b;
    }
    return false;
}

float GraphWalker::roomBeforeClosedArea(float within) const
{
    if (!graph_ || closed_.empty())
        return within;
    const glm::vec3 here = position();
    float room = within;
    for (const ClosedArea& area : closed_) {
        // One it is in already it drives out of.
        if (flatDistance(here, area.centre) < area.radius)
            continue;
        glm::vec3 a = here;
        float passed = 0.0f;
        for (int b : plan_) {
            const glm::vec3 end = graph_->node(b).position;
            if (const auto t = entryInto(area, a, end)) {
                room = std::min(room, passed + *t);
                break;
            }
            passed += flatDistance(a, end);
            if (passed >= room)
                break;
            a = end;
        }
    }
    return room;
}

void GraphWalker::place(const RoadGraph& graph, const GraphPoint& at, Random& random)
{
    graph_ = &graph;
    from_ = at.from;
    along_ = at.along;
    plan_[0] = at.to;
    planFrom(1, random);
}

void GraphWalker::planFrom(int index, Random& random)
{
    for (int i = index; i < planned; ++i) {
        const int previous = i >= 2 ? plan_[static_cast<std::size_t>(i - 2)] : from_;
        plan_[static_cast<std::size_t>(i)] =
            pickNext(*graph_, previous, plan_[static_cast<std::size_t>(i - 1)], closed_, random);
    }
}

float GraphWalker::remainingOnEdge() const
{
    return graph_ ? std::max(0.0f, graph_->edgeLength(from_, plan_[0]) - along_) : 0.0f;
}

void GraphWalker::advance(float distance, Random& random)
{
    if (!graph_)
        return;
    // At 9 on an edge of length 10, a distance of 3 makes 12, which leaves 2 on the next edge. The
    // guard ends the loop after 64 nodes, so a ring of zero-length edges cannot hang it.
    along_ += distance;
    float length = graph_->edgeLength(from_, plan_[0]);
    // Exactly at the end it is still on this edge: a walker told to stop at a
    // node stays before it. A node with no way on sends it back the way it came.
    for (int guard = 0; (along_ > length || length <= 0.0f) && guard < 64; ++guard) {
        along_ -= length;
        from_ = plan_[0];
        std::copy(plan_.begin() + 1, plan_.end(), plan_.begin());
        planFrom(planned - 1, random);
        length = graph_->edgeLength(from_, plan_[0]);
    }
}

glm::vec3 GraphWalker::pointAhead(float distance) const
{
    if (!graph_)
        return glm::vec3(0.0f);
    int a = from_;
    float at = along_ + distance;
    for (int i = 0; i < planned; ++i) {
        const int b = plan_[static_cast<std::size_t>(i)];
        const float length = graph_->edgeLength(a, b);
        // Past the end of the last planned edge the point stays at that edge's end, as nothing is
        // planned beyond it.
        if (at <= length || i == planned - 1)
            return graph_->position(GraphPoint{a, b, std::min(at, length)});
        at -= length;
        a = b;
    }
    return graph_->node(a).position;
}

const RoadEdge* GraphWalker::edgeAhead(float distance) const
{
    if (!graph_)
        return nullptr;
    int a = from_;
    float at = along_ + distance;
    for (int i = 0; i < planned; ++i) {
        const int b = plan_[static_cast<std::size_t>(i)];
        const float length = graph_->edgeLength(a, b);
        if (at <= length || i == planned - 1)
            return graph_->edge(a, b);
        at -= length;
        a = b;
    }
    return nullptr;
}

glm::vec3 GraphWalker::heading() const
{
    if (!graph_)
        return glm::vec3(0.0f);
    const glm::vec3 d = graph_->node(plan_[0]).position - graph_->node(from_).position;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec3(0.0f);
}

} // namespace dt
