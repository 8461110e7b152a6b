#include "platform/traffic/traffic_car_drive.h"

#include "platform/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/street_random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <numbers>

namespace dt {

namespace {

// How far ahead on the lane the car points its nose: turns come out smooth.
constexpr float steerAhead = 2.5f;

} // namespace

void TrafficCarDrive::bindOperations(OperationTable& t) { t.add("engage", &TrafficCarDrive::engage); }

void TrafficCarDrive::findBody()
{
    if (!body_)
        body_ = get<RigidBody>();
}

void TrafficCarDrive::onStart() { findBody(); }

void TrafficCarDrive::placeOn(const RoadGraph& graph, const GraphPoint& at)
{
    findBody();
    walker_.place(graph, at, streetRandom());
    cruising_ = true;
    stuckFor_ = 0.0f;
    aside_ = asideWanted_ = 0.0f;
    // Speed and target start equal, so the car holds half its limit until a command arrives or
    // commandLifetime runs out.
    speed_ = speedLimit * 0.5f;
    targetSpeed = speed_;
    commandedAt_ = gameClock().time();
    if (RigidBody* body = body_.get()) {
        body->setKinematic(true);
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    transform().setPose(Pose{walker_.position(), lookRotation(walker_.heading())});
}

void TrafficCarDrive::commandSpeed(float metresPerSecond)
{
    targetSpeed = std::clamp(metresPerSecond, 0.0f, speedLimit);
    commandedAt_ = gameClock().time();
}

void TrafficCarDrive::onFrame()
{
    if (!cruising_ || !walker_.placed())
        return;
    const float dt = gameClock().deltaTime();
    const bool heard = gameClock().time() - commandedAt_ <= commandLifetime;
    const float wanted = heard ? std::min(targetSpeed, speedLimit) : 0.0f;
    // The min and max stop it overshooting: braking from 10 m/s to 0 with a 0.1 s frame gives 9.2,
    // and the last step lands exactly on 0, which the standstill tests below rely on.
    speed_ = wanted > speed_ ? std::min(wanted, speed_ + acceleration * dt) : std::max(wanted, speed_ - braking * dt);
    stuckFor_ = speed_ <= 0.0f ? stuckFor_ + dt : 0.0f;
    if (speed_ <= 0.0f)
        return;
    const float distance = speed_ * dt;
    walker_.advance(distance, streetRandom());
    // Reached only while rolling, so a standing car never slides sideways.
    aside_ += std::clamp(asideWanted_ - aside_, -sideStepRate * dt, sideStepRate * dt);
    const glm::vec3 onLane = walker_.position();
    glm::vec3 facing = walker_.pointAhead(steerAhead) - onLane;
    facing.y = 0.0f;
    // A near-zero direction cannot be normalized, so the car then keeps its old rotation.
    if (glm::dot(facing, facing) > 1e-6f) {
        facing = glm::normalize(facing);
        const glm::vec3 right{facing.z, 0.0f, -facing.x};
        transform().setPose(Pose{onLane + right * aside_, lookRotation(facing)});
    } else {
        transform().setPosition(onLane);
    }
    spinWheels(distance);
}

void TrafficCarDrive::spinWheels(float distance)
{
    if (wheels.empty() || wheelRadius <= 0.0f)
        return;
    // Distance over radius is the angle in radians; wrapping at a full turn keeps the float
    // precise on long drives.
    wheelAngle_ = std::fmod(wheelAngle_ + distance / wheelRadius, 2.0f * std::numbers::pi_v<float>);
    const glm::quat spin = glm::angleAxis(wheelAngle_, glm::vec3(1, 0, 0));
    for (const auto& w : wheels)
        if (SceneObject* wheel = w.get())
            wheel->transform().setLocalRotation(spin);
}

void TrafficCarDrive::engage()
{
    if (!cruising_)
        return;
    cruising_ = false;
    findBody();
    if (RigidBody* body = body_.get()) {
        body->setKinematic(false);
        body->setVelocity(transform().forward() * speed_);
    }
    // Cleared only after the body has taken it as its starting velocity.
    speed_ = 0.0f;
}

void TrafficCarDrive::onCollisionEnter(const Collision& collision)
{
    const RigidBody* other = collision.rigidBody;
    // Kinematic bodies, such as other cruising cars, never knock this one out of its lane.
    if (!cruising_ || !other || other->isKinematic())
        return;
    if (other->mass() >= vehicleMass || glm::length(collision.relativeVelocity) >= knockSpeed)
        engage();
}

} // namespace dt
