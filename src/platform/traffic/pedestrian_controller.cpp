#include "platform/traffic/pedestrian_controller.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/crowd.h"
#include "platform/traffic/street_random.h"
#include "platform/traffic/traffic_car_drive.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace dt {

namespace {

// How far ahead a walker looks for someone in its way.
constexpr float lookAhead = 4.0f;
constexpr float sideStepRate = 0.8f; // metres per second
constexpr float turnRate = 6.0f; // share of the turn made per second

} // namespace

// The crowd keeps raw pointers, so a walker must be out of it before its memory goes.
PedestrianController::~PedestrianController() { Crowd::current().leave(*this); }

void PedestrianController::findParts()
{
    if (!body_)
        body_ = get<RigidBody>();
    if (!animator_)
        animator_ = get<Animator>();
}

void PedestrianController::onStart()
{
    findParts();
    // A random first delay spreads the walkers' looks over different frames.
    untilLook_ = streetRandom().range(0.0f, avoidInterval);
}

void PedestrianController::onEnable()
{
    findParts();
    takeBody(true);
    Crowd::current().join(*this);
}

void PedestrianController::onDisable()
{
    Crowd::current().leave(*this);
    takeBody(false);
    speed_ = 0.0f;
    knocked_ = 0.0f;
}

void PedestrianController::takeBody(bool kinematic)
{
    if (RigidBody* body = body_.get()) {
        body->setKinematic(kinematic);
        // Velocity is cleared on each handover, so none carries over from the previous mode.
        body->setVelocity(glm::vec3(0.0f));
    }
}

void PedestrianController::placeOn(const RoadGraph& graph, const GraphPoint& at)
{
    findParts();
    if (knocked()) {
        knocked_ = 0.0f;
        takeBody(true);
    }
    walker_.place(graph, at, streetRandom());
    speed_ = walkSpeed;
    wantedSpeed_ = walkSpeed;
    // Starts within half of sideRoom, up to 0.55 either way at 1.1. Both values match, so it does
    // not drift sideways at once.
    side_ = wantedSide_ = streetRandom().range(-sideRoom, sideRoom) * 0.5f;
    holding_ = false;
    const glm::vec3 heading = walker_.heading();
    // The heading turned a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0).
    const glm::vec3 right{heading.z, 0.0f, -heading.x};
    transform().setPose(Pose{walker_.position() + right * side_, lookRotation(heading)});
}

void PedestrianController::lookAround()
{
    const glm::vec3 here = transform().position();
    const glm::vec3 heading = walker_.heading();
    const glm::vec3 right{heading.z, 0.0f, -heading.x};
    wantedSpeed_ = walkSpeed;
    // The nearest one ahead that is in the way or being passed.
    bool someoneAhead = false;
    float nearest = lookAhead;
    float nearestAcross = 0.0f;
    auto consider = [&](glm::vec3 other) {
        const glm::vec3 d = other - here;
        const float ahead = glm::dot(d, heading);
        const float across = glm::dot(d, right);
        // `nearest` shrinks with each one accepted, so the last accepted is the closest. Those
        // behind, or more than two personal spaces to the side, do not count.
        if (ahead <= 0.0f || ahead >= nearest || std::abs(across) > 2.0f * personalSpace)
            return;
        someoneAhead = true;
        nearest = ahead;
        nearestAcross = across;
    };
    Crowd& crowd = Crowd::current();
    crowd.near(here, lookAhead, [&](PedestrianController& other, glm::vec3 at) {
        // The crowd's answer includes this walker itself.
        if (&other != this)
            consider(at);
    });
    glm::vec3 player;
    if (crowd.player(player) && glm::distance(player, here) < lookAhead)
        consider(player);
    if (!someoneAhead) {
        // With the way clear it drifts back to the middle, halving the wanted offset at each look:
        // 0.8, 0.4, 0.2.
        wantedSide_ *= 0.5f;
        return;
    }
    if (std::abs(nearestAcross) >= personalSpace)
        return; // passing already: keep to the side taken
    // Step to whichever side of it needs the shorter step and fits the sidewalk.
    const float toLeft = side_ + nearestAcross - personalSpace;
    // side_ + nearestAcross is the other's offset from the sidewalk's middle. From 0 with the
    // other at 0.2 and a space of 0.8, left is -0.6 and right is 1.0, so it takes the shorter
    // step, left.
    const float toRight = side_ + nearestAcross + personalSpace;
    const bool leftFits = std::abs(toLeft) <= sideRoom;
    const bool rightFits = std::abs(toRight) <= sideRoom;
    if (leftFits && (!rightFits || std::abs(toLeft - side_) <= std::abs(toRight - side_)))
        wantedSide_ = toLeft;
    else if (rightFits)
        wantedSide_ = toRight;
    else if (nearest < personalSpace + 0.2f)
        wantedSpeed_ = 0.0f;
}

void PedestrianController::onCollisionEnter(const Collision& collision)
{
    const RigidBody* other = collision.rigidBody;
    if (!other || other->isKinematic() || knocked())
        return;
    if (other->mass() < TrafficCarDrive::vehicleMass &&
        glm::length(collision.relativeVelocity) < TrafficCarDrive::knockSpeed)
        return;
    knocked_ = knockedTime;
    takeBody(false);
    speed_ = 0.0f;
    // Thrown along with what struck it.
    if (RigidBody* body = body_.get())
        body->setVelocity(-collision.relativeVelocity);
}

void PedestrianController::getUp()
{
    takeBody(true);
    // Not null here: onFrame, the only caller, returns early until the walker is placed.
    const RoadGraph* graph = walker_.graph();
    const GraphPoint back = graph->nearestPoint(transform().position());
    walker_.place(*graph, back, streetRandom());
    side_ = wantedSide_ = 0.0f;
    transform().setPose(Pose{walker_.position(), lookRotation(walker_.heading())});
}

void PedestrianController::onFrame()
{
    if (!walker_.placed())
        return;
    const float dt = gameClock().deltaTime();
    if (knocked()) {
        knocked_ -= dt;
        if (!knocked())
            getUp();
        return;
    }
    untilLook_ -= dt;
    if (untilLook_ <= 0.0f) {
        untilLook_ += avoidInterval;
        if (untilLook_ <= 0.0f)
            untilLook_ = avoidInterval;
        lookAround();
    }
    const float wanted = holding_ && walker_.remainingOnEdge() <= 0.01f ? 0.0f : wantedSpeed_;
    speed_ = wanted > speed_ ? std::min(wanted, speed_ + acceleration * dt)
                             : std::max(wanted, speed_ - 2.0f * acceleration * dt);
    float step = speed_ * dt;
    if (holding_)
        step = std::min(step, walker_.remainingOnEdge());
    walker_.advance(step, streetRandom());
    side_ += std::clamp(wantedSide_ - side_, -sideStepRate * dt, sideStepRate * dt);

    const glm::vec3 heading = walker_.heading();
    const glm::vec3 right{heading.z, 0.0f, -heading.x};
    const glm::quat facing = glm::slerp(transform().rotation(), lookRotation(heading), std::min(1.0f, turnRate * dt));
    transform().setPose(Pose{walker_.position() + right * side_, facing});
    if (Animator* a = animator_.get())
        a->setFloat("Speed", speed_);
}

} // namespace dt
