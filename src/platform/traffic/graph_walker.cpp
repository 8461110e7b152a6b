/*
 * Moves a point along a road graph while keeping a short queue of nodes to visit. place fills the
 * queue, and advance consumes its front and plans one new node at the back for each node passed.
 * Looking ahead walks the same queue, so it foretells the route advance will take. The graph is
 * held by plain pointer and must outlive its use here.
 */
#include "platform/traffic/graph_walker.h"

#include "platform/random.h"

#include <algorithm>

namespace dt {

namespace {

// Picks among the ways that do not lead to `previous`, by counting them and then counting down.
// With ways to 5, 7 and 9 and previous 7, forward is 2; a pick of 1 skips 5 and returns 9. A node
// with no ways returns `previous`.
int pickNext(const RoadGraph& graph, int previous, int at, Random& random)
{
    const auto& ways = graph.node(at).next;
    if (ways.empty())
        return previous;
    const int forward = static_cast<int>(std::count_if(ways.begin(), ways.end(), [&](const RoadEdge& e) { return e.to != previous; }));
    if (forward == 0)
        return ways.front().to;
    int pick = random.range(0, forward);
    for (const RoadEdge& e : ways)
        if (e.to != previous && pick-- == 0)
            return e.to;
    return ways.front().to;
}

} // namespace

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
    // Each choice needs the two nodes before it, so slots below `index` must be filled already and
    // `index` must be at least 1.
    for (int i = index; i < planned; ++i) {
        const int previous = i >= 2 ? plan_[static_cast<std::size_t>(i - 2)] : from_;
        plan_[static_cast<std::size_t>(i)] = pickNext(*graph_, previous, plan_[static_cast<std::size_t>(i - 1)], random);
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
