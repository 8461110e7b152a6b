#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace dt {

// One way from a node to the next.
struct RoadEdge {
    int to = -1;
    // A sidewalk edge that crosses a carriageway: walkers wait for traffic first.
    bool crossing = false;
    // A lane edge through a junction, where a car has room to pass round
    // someone standing in its way.
    bool junction = false;
};

struct RoadNode {
    glm::vec3 position{0.0f};
    std::vector<RoadEdge> next;
};

// A place on the graph: `along` metres from `from` towards `to`.
struct GraphPoint {
    int from = -1;
    int to = -1;
    float along = 0.0f;
};

// A directed graph of points on the ground that agents follow edge by edge:
// the lanes of the roads for cars, the sidewalks for people.
class RoadGraph {
public:
    // The node at that position, made if no node lies within a few centimetres,
    // so that pieces built separately join up.
    int nodeAt(glm::vec3 position);
    // Self-loops and repeated edges are ignored.
    void connect(int from, int to, bool crossing = false);
    void connectBoth(int a, int b, bool crossing = false);
    void connectThroughJunction(int from, int to);

    int size() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    const RoadNode& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    const std::vector<RoadNode>& nodes() const { return nodes_; }
    const RoadEdge* edge(int from, int to) const;

    float edgeLength(int from, int to) const;
    float totalLength() const;
    glm::vec3 position(const GraphPoint& p) const;
    // The point `fraction` (0..1) of the way through all edges laid end to end,
    // so that uniform fractions spread points evenly by length.
    GraphPoint pointAtFraction(float fraction) const;
    // The point on any edge closest to `position`.
    GraphPoint nearestPoint(glm::vec3 position) const;

private:
    struct Span {
        int from;
        int to;
        float start; // summed length of the edges before it
    };
    const std::vector<Span>& spans() const;

    std::vector<RoadNode> nodes_;
    mutable std::vector<Span> spans_;
    mutable float totalLength_ = 0.0f;
};

} // namespace dt
