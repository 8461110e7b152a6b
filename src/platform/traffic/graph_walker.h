#pragma once

#include "platform/traffic/road_graph.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace dt {

class Random;

// A round area the walker keeps out of when its plan has another way.
struct ClosedArea {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// Whether the edge from `a` to `b` runs through any of `areas`.
bool edgeCrosses(const RoadGraph& graph, int a, int b, const std::vector<ClosedArea>& areas);
// Whether it does, or every way on from it does within a few turns.
bool wayLeadsInto(const RoadGraph& graph, int a, int b, const std::vector<ClosedArea>& areas);

// An agent's place on a road graph and the few nodes it has planned ahead. At a
// node with several ways on it picks one at random, never straight back unless
// there is no other way, and never into a closed area while another way stays out.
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

    // Plans anew past the edge it is on, keeping out of `areas` from now on
    // (none opens them all again).
    void closeOff(std::vector<ClosedArea> areas, Random& random);
    // Whether its plan runs through a closed area, the edge it is on included.
    bool headsIntoClosedArea() const;
    // How far it can go on along its plan before it enters a closed area it
    // is not in yet; `within` when none starts that near.
    float roomBeforeClosedArea(float within) const;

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
    std::vector<ClosedArea> closed_;
};

} // namespace dt
