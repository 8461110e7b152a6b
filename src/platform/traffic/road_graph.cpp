#include "platform/traffic/road_graph.h"

#include <algorithm>
#include <limits>

namespace dt {

namespace {

constexpr float sameNode = 0.05f;

} // namespace

int RoadGraph::nodeAt(glm::vec3 position)
{
    for (int i = 0; i < size(); ++i)
        if (glm::distance(nodes_[static_cast<std::size_t>(i)].position, position) < sameNode)
            return i;
    nodes_.push_back(RoadNode{position, {}});
    spans_.clear();
    return size() - 1;
}

void RoadGraph::connect(int from, int to, bool crossing)
{
    if (from == to || from < 0 || to < 0 || from >= size() || to >= size() || edge(from, to))
        return;
    nodes_[static_cast<std::size_t>(from)].next.push_back(RoadEdge{to, crossing});
    spans_.clear();
}

// Also marks an edge that was already there, in which case connect changes nothing. `from` must be
// a valid index, since the loop uses it unchecked.
void RoadGraph::connectThroughJunction(int from, int to)
{
    connect(from, to);
    for (RoadEdge& e : nodes_[static_cast<std::size_t>(from)].next)
        if (e.to == to)
            e.junction = true;
}

void RoadGraph::connectBoth(int a, int b, bool crossing)
{
    connect(a, b, crossing);
    connect(b, a, crossing);
}

// The pointer goes stale once another edge is added to the same node.
const RoadEdge* RoadGraph::edge(int from, int to) const
{
    if (from < 0 || from >= size())
        return nullptr;
    for (const RoadEdge& e : node(from).next)
        if (e.to == to)
            return &e;
    return nullptr;
}

float RoadGraph::edgeLength(int from, int to) const { return glm::distance(node(from).position, node(to).position); }

const std::vector<RoadGraph::Span>& RoadGraph::spans() const
{
    if (!spans_.empty() || nodes_.empty())
        return spans_;
    totalLength_ = 0.0f;
    for (int from = 0; from < size(); ++from)
        for (const RoadEdge& e : node(from).next) {
            spans_.push_back(Span{from, e.to, totalLength_});
            totalLength_ += edgeLength(from, e.to);
        }
    return spans_;
}

float RoadGraph::totalLength() const
{
    spans();
    return totalLength_;
}

glm::vec3 RoadGraph::position(const GraphPoint& p) const
{
    const glm::vec3 a = node(p.from).position;
    const glm::vec3 b = node(p.to).position;
    const float length = glm::distance(a, b);
    return length > 0.0f ? a + (b - a) * std::clamp(p.along / length, 0.0f, 1.0f) : a;
}

GraphPoint RoadGraph::pointAtFraction(float fraction) const
{
    const auto& all = spans();
    if (all.empty())
        return {};
    const float at = std::clamp(fraction, 0.0f, 1.0f) * totalLength_;
    // The first span that starts beyond `at` comes right after the one wanted. With edges of 10,
    // 20 and 30 m the starts are 0, 10 and 30; fraction 0.25 gives 15, so the second edge is
    // taken, 5 m along.
    auto it = std::upper_bound(all.begin(), all.end(), at, [](float x, const Span& s) { return x < s.start; });
    const Span& s = it == all.begin() ? all.front() : *std::prev(it);
    return GraphPoint{s.from, s.to, std::min(at - s.start, edgeLength(s.from, s.to))};
}

GraphPoint RoadGraph::nearestPoint(glm::vec3 position) const
{
    GraphPoint best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Span& s : spans()) {
        const glm::vec3 a = node(s.from).position;
        const glm::vec3 ab = node(s.to).position - a;
        const float lengthSquared = glm::dot(ab, ab);
        const float t =
            lengthSquared > 0.0f ? std::clamp(glm::dot(position - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const float d = glm::distance(position, a + ab * t);
        if (d < bestDistance) {
            bestDistance = d;
            best = GraphPoint{s.from, s.to, t * std::sqrt(lengthSquared)};
        }
    }
    return best;
}

} // namespace dt
