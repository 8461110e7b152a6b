#include "platform/traffic/traffic_lane_ai.h"

#include "platform/engine.h"
#include "platform/traffic/street_random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/traffic_car_drive.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

constexpr float probeHeight = 0.9f;
// Further than this ahead a bend does not slow the car yet.
constexpr float turnLookAhead = 8.0f;
constexpr float straightEnough = 0.95f;
constexpr int longestRing = 8;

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
    if (waited_ > gridlockPatience && inWaitingRing()) {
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
    for (int k = 0; k < probeCount && clear < 0.0f; ++k) {
        const float ahead = drive->frontOverhang + probeRadius * static_cast<float>(2 * k + 1);
        const glm::vec3 centre = lane.pointAhead(ahead) + glm::vec3(0, probeHeight, 0);
        for (Collider* c : physics().overlapSphere(centre, probeRadius)) {
            const RigidBody* other = c->attachedRigidBody();
            if (!other || other == own)
                continue;
            TrafficLaneAI* car = c->object().getInParent<TrafficLaneAI>();
            if (car && creeping_ > 0.0f)
                continue;
            clear = std::max(0.0f, ahead - probeRadius - drive->frontOverhang);
            blockedBy_ = car;
            break;
        }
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
    if (blocked_) {
        // The speed from which the car can still stop in the room it has.
        const float room = std::max(0.0f, clear - stopGap);
        wanted = std::min(wanted, std::sqrt(2.0f * drive->braking * room) * 0.7f);
        if (room < 0.5f)
            wanted = 0.0f;
    }
    drive->commandSpeed(wanted);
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
