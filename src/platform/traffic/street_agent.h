#pragma once

#include "platform/component.h"
#include "platform/traffic/graph_walker.h"
#include "platform/traffic/street_random.h"

namespace dt {

// What a street population moves about: a car on the lanes or a person on the
// sidewalks, put down at a point of its graph and left to go on from there.
class StreetAgent : public Component {
public:
    // Puts the agent at `at`, facing along the edge, back under traffic control.
    virtual void placeOn(const RoadGraph& graph, const GraphPoint& at) = 0;
    // Still moving with the traffic; false once something took it over.
    virtual bool cruising() const = 0;
    // Whether a population may take it away and place it elsewhere.
    virtual bool movable() const { return cruising(); }
    // Seconds it has stood still while it wanted to go on.
    virtual float stuckFor() const { return 0.0f; }

    // Its route choices keep out of `areas` from now on (none opens them again).
    void keepOutOf(std::vector<ClosedArea> areas) { walker_.closeOff(std::move(areas), streetRandom()); }

    const GraphWalker& walker() const { return walker_; }

protected:
    GraphWalker walker_;
};

} // namespace dt
