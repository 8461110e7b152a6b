#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Collider;
class RigidBody;
class TrafficCarDrive;

// Tells its car how fast to go: the speed limit on the straight, slower into
// turns, and down to a stop behind whatever is in the lane ahead (a car, the
// player, a pedestrian), found with a few sphere probes along the lane every
// `probeInterval`. Cars that block each other in a ring creep on after a while,
// and so does a car kept waiting long by one across its way (a queue spilling
// into a junction would otherwise lock the streets) or behind a queue that no
// one on foot holds up. The player and pedestrians are always waited for, and
// a car never moves its nose into anyone on foot, however the lane runs. A
// car whose way leads into an area its walker keeps out of stops short of it.
// A car standing still stays a while (`doorPatience`) while someone stands on
// the road right beside it, at its doors: it does not pull away from under
// his hand, nor wait there for good.
class TrafficLaneAI : public Component {
public:
    float probeInterval = 0.15f;
    float probeRadius = 1.5f;
    int probeCount = 4;
    float turnSpeed = 5.0f;
    // Space left to what it stops behind.
    float stopGap = 1.5f;
    // The sphere just ahead of the bumper, along the car's own heading, that
    // must be free of anyone on foot for the car to move at all.
    float noseRadius = 1.2f;
    // Beside the standing car: spheres this big this far out from its middle
    // line, two along each flank; the pavement lies beyond them.
    float doorRadius = 1.1f;
    float doorOffset = 1.4f;
    float doorSpacing = 1.0f;
    static constexpr float doorPatience = 5.0f;

    bool blocked() const { return blocked_; }
    // The traffic car it is waiting behind, if any.
    TrafficLaneAI* blockedBy() const { return blockedBy_.get(); }

    // Ring waits longer than this make the car ignore other traffic cars briefly.
    static constexpr float gridlockPatience = 3.0f;
    // A long wait behind a car across its way, or behind a stuck queue, does too.
    static constexpr float queuePatience = 8.0f;
    static constexpr float creepTime = 2.0f;

protected:
    void onStart() override;
    void onFrame() override;

private:
    void think();
    bool inWaitingRing() const;
    bool queueHeldUpOnFoot() const;
    bool someoneAtTheNose(const TrafficCarDrive& drive) const;
    bool someoneAtTheDoors() const;
    bool onFoot(const Collider& c) const;
    bool mayCreep() const;

    Ref<TrafficCarDrive> drive_;
    Ref<RigidBody> body_;
    float untilNextProbe_ = 0.0f;
    bool blocked_ = false;
    Ref<TrafficLaneAI> blockedBy_;
    float waited_ = 0.0f;
    float creeping_ = 0.0f;
    float heldAtDoors_ = 0.0f;
};

} // namespace dt
