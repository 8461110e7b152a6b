#pragma once

#include "platform/traffic/road_graph.h"

#include <glm/glm.hpp>

#include <array>

namespace dt {

class Random;

// An agent's place on a road graph and the few nodes it has planned ahead. At a
// node with several ways on it picks one at random, never straight back unless
// there is no other way.
class GraphWalker {
public:
    static constexpr int planned = 4;

    void place(const RoadGraph& graph, const GraphPoint& at, Random& random);
    bool placed() const { return graph_ != nullptr; }
    const RoadGraph* graph() const { return graph_; }

    // Moves `distance` on along the plan, planning further as nodes are passed.
    void advance(float distance, Random& random);

    glm::vec3 position() const { return pointAhead(0.0f); }
    // Where the walker will be after `distance` more, without moving it.
    glm::vec3 pointAhead(float distance) const;
    // The edge it will be on after `distance` more (null before it is placed).
    const RoadEdge* edgeAhead(float distance) const;
    // Unit direction of the edge it is on (zero before it is placed).
    glm::vec3 heading() const;

    int from() const { return from_; }
    int to() const { return plan_[0]; }
    // The node after `to`.
    int next() const { return plan_[1]; }
    float along() const { return along_; }
    float remainingOnEdge() const;

private:
    void planFrom(int index, Random& random);

    const RoadGraph* graph_ = nullptr;
    int from_ = -1;
    float along_ = 0.0f;
    std::array<int, planned> plan_{};
};

} // namespace dt
