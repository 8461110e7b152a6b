#include "platform/traffic/traffic_lane_ai.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/street_random.h"
#include "platform/traffic/traffic_car_drive.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dt {

namespace {

constexpr float probeHeight = 0.9f;
// Further than this ahead a bend does not slow the car yet.
constexpr float turnLookAhead = 8.0f;
constexpr float straightEnough = 0.95f;
constexpr int longestRing = 8;
// Room kept to someone passed in a junction, beyond the probe's reach (so the
// probe then finds the way clear), and how far from its lane a car may go for it.
constexpr float passingMargin = 1.0f;
constexpr float widestAside = 3.0f;
constexpr float asideSettled = 0.3f;
constexpr float creepSpeed = 1.5f;
// Cars heading more than 45 degrees apart are across each other's way.
constexpr float crossingAngleCosine = 0.7f;
// Further than this ahead of the bumper a kept-clear area does not slow the car yet.
constexpr float closedAreaLookAhead = 15.0f;
// Slower than this (m/s) a car counts as standing for whoever is at its doors.
constexpr float standingStill = 0.5f;

glm::vec3 rightOfLaneAt(const GraphWalker& lane, float distance)
{
    glm::vec3 d = lane.pointAhead(distance + 0.5f) - lane.pointAhead(std::max(0.0f, distance - 0.5f));
    d.y = 0.0f;
    const float length = glm::length(d);
    return length > 1e-4f ? glm::vec3(d.z, 0.0f, -d.x) / length : glm::vec3(0.0f);
}

// How far aside to go to pass something `across` metres right of the lane, if
// the junction has room for it.
std::optional<float> sideToPass(float across, float probeRadius)
{
    const float clearance = probeRadius + passingMargin;
    const float toLeft = across - clearance;
    const float toRight = across + clearance;
    const float nearer = std::abs(toLeft) < std::abs(toRight) ? toLeft : toRight;
    const float other = nearer == toLeft ? toRight : toLeft;
    if (std::abs(nearer) <= widestAside)
        return nearer;
    if (std::abs(other) <= widestAside)
        return other;
    return std::nullopt;
}

} // namespace

void TrafficLaneAI::onStart()
{
    drive_ = get<TrafficCarDrive>();
    body_ = get<RigidBody>();
    // Spread the probes of many cars over the frames.
    untilNextProbe_ = streetRandom().range(0.0f, probeInterval);
}

void TrafficLaneAI::onFrame()
{
    const float dt = gameClock().deltaTime();
    creeping_ = std::max(0.0f, creeping_ - dt);
    untilNextProbe_ -= dt;
    if (untilNextProbe_ > 0.0f)
        return;
    untilNextProbe_ += probeInterval;
    if (untilNextProbe_ <= 0.0f)
        untilNextProbe_ = probeInterval;
    think();
    waited_ = blocked_ ? waited_ + probeInterval : 0.0f;
    if (mayCreep()) {
        creeping_ = creepTime;
        waited_ = 0.0f;
    }
}

void TrafficLaneAI::think()
{
    TrafficCarDrive* drive = drive_.get();
    if (!drive || !drive->cruising() || !drive->walker().placed())
        return;
    const GraphWalker& lane = drive->walker();
    const RigidBody* own = body_.get();

    float clear = -1.0f;
    blockedBy_ = nullptr;
    bool passing = false;
    for (int k = 0; k < probeCount && clear < 0.0f; ++k) {
        const float ahead = drive->frontOverhang + probeRadius * static_cast<float>(2 * k + 1);
        const glm::vec3 onLane = lane.pointAhead(ahead);
        const glm::vec3 right = rightOfLaneAt(lane, ahead);
        const glm::vec3 centre = onLane + right * drive->asideWanted() + glm::vec3(0, probeHeight, 0);
        for (Collider* c : physics().overlapSphereOfBodies(centre, probeRadius)) {
            const RigidBody* other = c->attachedRigidBody();
            if (!other || other == own)
                continue;
            TrafficLaneAI* car = c->object().getInParent<TrafficLaneAI>();
            if (car && creeping_ > 0.0f)
                continue;
            // Someone standing in a junction: there is room to go round.
            const RoadEdge* way = lane.edgeAhead(ahead);
            if (!car && way && way->junction) {
                const float across = glm::dot(c->object().transform().position() - onLane, right);
                if (const auto side = sideToPass(across, probeRadius); side) {
                    drive->steerAside(*side);
                    passing = true;
                }
            }
            clear = std::max(0.0f, ahead - probeRadius - drive->frontOverhang);
            blockedBy_ = car;
            break;
        }
    }
    // Aside for someone, it stays aside until out of the junction.
    const RoadEdge* current = lane.edgeAhead(0.0f);
    if (!passing && clear < 0.0f && !(current && current->junction))
        drive->steerAside(0.0f);
    // A car already bound into a kept-clear area waits short of it, as at a
    // stop line, until the area opens again.
    const float toClosedArea =
        lane.roomBeforeClosedArea(closedAreaLookAhead + drive->frontOverhang) - drive->frontOverhang;
    if (toClosedArea < closedAreaLookAhead && (clear < 0.0f || toClosedArea < clear)) {
        clear = std::max(0.0f, toClosedArea);
        blockedBy_ = nullptr;
    }
    blocked_ = clear >= 0.0f;

    float wanted = drive->speedLimit;
    const glm::vec3 here = lane.position();
    const glm::vec3 mid = lane.pointAhead(turnLookAhead / 2.0f);
    const glm::vec3 far = lane.pointAhead(turnLookAhead);
    const glm::vec3 first = mid - here;
    const glm::vec3 second = far - mid;
    if (glm::length(first) > 0.1f && glm::length(second) > 0.1f &&
        glm::dot(glm::normalize(first), glm::normalize(second)) < straightEnough)
        wanted = std::min(wanted, turnSpeed);
    // Creep while still moving aside onto the way round.
    if (std::abs(drive->asideWanted() - drive->aside()) > asideSettled)
        wanted = std::min(wanted, creepSpeed);
    if (blocked_) {
        // The speed from which the car can still stop in the room it has.
        const float room = std::max(0.0f, clear - stopGap);
        wanted = std::min(wanted, std::sqrt(2.0f * drive->braking * room) * 0.7f);
        if (room < 0.5f)
            wanted = 0.0f;
    }
    // The lane probes look along the lane and, going round someone, where the
    // car is heading for; its nose may still point at him.
    const bool standing = std::abs(drive->speed()) < standingStill;
    const bool heldAtDoors = standing && heldAtDoors_ < doorPatience && someoneAtTheDoors();
    heldAtDoors_ = heldAtDoors ? heldAtDoors_ + probeInterval : (standing ? heldAtDoors_ : 0.0f);
    if (someoneAtTheNose(*drive) || heldAtDoors) {
        wanted = 0.0f;
        blocked_ = true;
        blockedBy_ = nullptr;
    }
    drive->commandSpeed(wanted);
}

bool TrafficLaneAI::someoneAtTheNose(const TrafficCarDrive& drive) const
{
    const Transform& t = transform();
    const glm::vec3 centre =
        t.position() + t.forward() * (drive.frontOverhang + noseRadius) + glm::vec3(0, probeHeight, 0);
    for (Collider* c : physics().overlapSphereOfBodies(centre, noseRadius))
        if (onFoot(*c))
            return true;
    return false;
}

bool TrafficLaneAI::someoneAtTheDoors() const
{
    const Transform& t = transform();
    for (const float side : {-1.0f, 1.0f})
        for (const float along : {-doorSpacing, doorSpacing}) {
            const glm::vec3 centre =
                t.position() + t.right() * (side * doorOffset) + t.forward() * along + glm::vec3(0, probeHeight, 0);
            for (Collider* c : physics().overlapSphereOfBodies(centre, doorRadius))
                if (onFoot(*c))
                    return true;
        }
    return false;
}

// A body that is neither this car nor any other car of the traffic.
bool TrafficLaneAI::onFoot(const Collider& c) const
{
    const RigidBody* other = c.attachedRigidBody();
    return other && other != body_.get() && !c.object().getInParent<TrafficLaneAI>();
}

bool TrafficLaneAI::mayCreep() const
{
    const TrafficLaneAI* ahead = blockedBy();
    if (!blocked_ || !ahead)
        return false;
    if (waited_ > gridlockPatience && inWaitingRing())
        return true;
    if (waited_ <= queuePatience)
        return false;
    const bool across = glm::dot(transform().forward(), ahead->transform().forward()) < crossingAngleCosine;
    return across || !queueHeldUpOnFoot();
}

bool TrafficLaneAI::queueHeldUpOnFoot() const
{
    const TrafficLaneAI* at = blockedBy();
    for (int hops = 0; at && at != this && hops < longestRing; ++hops) {
        if (!at->blocked())
            return false;
        if (!at->blockedBy())
            return true;
        at = at->blockedBy();
    }
    return false;
}

bool TrafficLaneAI::inWaitingRing() const
{
    const TrafficLaneAI* at = blockedBy();
    for (int hops = 0; at && hops < longestRing; ++hops) {
        if (at == this)
            return true;
        at = at->blocked() ? at->blockedBy() : nullptr;
    }
    return false;
}

} // namespace dt
