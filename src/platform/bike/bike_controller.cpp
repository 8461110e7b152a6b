#include "platform/bike/bike_controller.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/drive_pedals.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

constexpr float kmhPerMetrePerSecond = 3.6f;
constexpr float standingSpeed = 1.0f;
constexpr float gravity = -PhysicsWorld::earthGravity.y;

// 0 faces +z and 90 faces +x, matching the turn about +y that rebuilds the facing from yaw_.
float yawOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

} // namespace

RigidBody* BikeController::body() const { return get<RigidBody>(); }

float BikeController::speed() const
{
    const RigidBody* b = body();
    return b ? glm::length(b->velocity()) * kmhPerMetrePerSecond : 0.0f;
}

float BikeController::forwardSpeed() const
{
    const RigidBody* b = body();
    // Built from the heading alone, so lean does not affect it. The result is signed and in metres
    // per second, while speed() is in km/h.
    glm::vec3 facing = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    return b ? glm::dot(b->velocity(), facing) : 0.0f;
}

// Takes the heading it was parked with; whatever tilt it had is balanced away.
void BikeController::onEnable()
{
    yaw_ = yawOf(transform().forward());
    lean_ = 0.0f;
    // A negative value marks a wheel as off the ground, so its first contact produces no damping
    // from a false jump in compression.
    previousCompression_[0] = previousCompression_[1] = -1.0f;
}

void BikeController::onDisable()
{
    throttle_ = 0.0f;
    steerInput_ = 0.0f;
}

void BikeController::onFrame()
{
    PedalReading held = pedals ? pedals->read() : PedalReading{};
    throttle_ = std::clamp(held.throttle + input().axis("Vertical"), -1.0f, 1.0f);
    steerInput_ = std::clamp(held.steer + input().axis("Horizontal"), -1.0f, 1.0f);
    placeModels(gameClock().deltaTime());
}

void BikeController::onPhysicsStep()
{
    RigidBody* b = body();
    if (!b || b->isKinematic() || !b->activeAndEnabled())
        return;
    float seconds = gameClock().deltaTime();
    balance(seconds);
    carry(*b, seconds);
}

// Steering turns the heading as a wheelbase would; the lean is what a rider
// holds to balance that turn at this speed.
void BikeController::balance(float seconds)
{
    const BikeSettings& s = settings;
    float fraction = std::clamp(speed() / s.topSpeed, 0.0f, 1.0f);
    float lock = s.maxSteerAngle + (s.fastSteerAngle - s.maxSteerAngle) * fraction;
    float step = s.steerRate * s.maxSteerAngle * seconds;
    steerAngle_ += std::clamp(steerInput_ * lock - steerAngle_, -step, step);

    float v = forwardSpeed();
    float turnRate = v * std::tan(glm::radians(steerAngle_)) / s.wheelBase; // radians per second
    const float walking = std::max(0.0f, 1.0f - std::abs(v) / s.walkingSpeed);
    const float backing = v < -standingSpeed ? -1.0f : 1.0f;
    const float pivot = backing * s.pivotRate * walking * steerAngle_ / std::max(s.maxSteerAngle, 1.0f);
    yaw_ += (glm::degrees(turnRate) + pivot) * seconds;
    float wantedLean = std::clamp(glm::degrees(std::atan(v * turnRate / gravity)), -s.maxLean, s.maxLean);
    lean_ += (wantedLean - lean_) * std::min(1.0f, s.leanRate * seconds);

    glm::quat heading = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0));
    // Leaning right turns the top toward +x: a negative turn about forward.
    glm::quat tilt = glm::angleAxis(glm::radians(-lean_), glm::vec3(0, 0, 1));
    transform().setRotation(heading * tilt);
}

void BikeController::carry(RigidBody& b, float seconds)
{
    const BikeSettings& s = settings;
    const glm::vec3 centre = transform().position();
    const glm::vec3 facing = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    // Level and to the right: facing +z gives +x.
    const glm::vec3 side{facing.z, 0.0f, -facing.x};
    // Measured from the mount to the bottom of a wheel on a fully extended spring, 0.53 m by
    // default.
    const float reach = s.suspensionTravel + s.wheelRadius;
    const float share = b.mass() / 2.0f;
    const float forward = forwardSpeed();

    float drive = 0.0f;
    float brake = 0.0f;
    if (throttle_ > 0.0f) {
        // Throttle against the motion brakes until the bike is slower than 1 m/s; only then does
        // it drive. Engine force fades evenly to zero at top speed.
        if (forward < -standingSpeed)
            brake = throttle_;
        else
            drive = throttle_ * s.engineForce * std::max(0.0f, 1.0f - speed() / s.topSpeed);
    } else if (throttle_ < 0.0f) {
        if (forward > standingSpeed)
            brake = -throttle_;
        else
            drive = throttle_ * s.reverseForce;
    }

    const float axle[2] = {s.wheelBase / 2.0f, -s.wheelBase / 2.0f};
    for (int i = 0; i < 2; ++i) {
        // Each wheel hangs below the frame, whatever the lean.
        glm::vec3 mount = centre + facing * axle[i] + glm::vec3(0, s.mountHeight, 0);
        auto hit = physics().raycast(Ray{mount, {0, -1, 0}}, reach, Layers::everything);
        if (hit && hit->rigidBody == &b)
            hit.reset();
        if (!hit) {
            previousCompression_[i] = -1.0f;
            springLength_[i] = s.suspensionTravel;
            continue;
        }
        float compression = reach - hit->distance;
        float rate = previousCompression_[i] < 0.0f ? 0.0f : (compression - previousCompression_[i]) / seconds;
        previousCompression_[i] = compression;
        springLength_[i] = hit->distance - s.wheelRadius;
        // The rate is positive while the spring shortens. A fast rebound could make the sum
        // negative, and the floor at 0 keeps the wheel from pulling the bike down.
        float load = std::max(0.0f, s.springStiffness * compression + s.springDamping * rate);

        glm::vec3 slip = b.velocity();
        // The force that would cancel this wheel's half of the sideways slip within one step.
        float across = -glm::dot(slip, side) * share / seconds;
        float along = i == 1 ? drive : 0.0f;
        float rolling = glm::dot(slip, facing);
        // Braking is limited to what stops the rolling in this step, so it cannot throw the bike
        // backwards.
        along -= std::copysign(std::min(brake * s.brakeForce / 2.0f, std::abs(rolling) * share / seconds), rolling);
        float grip = 1.3f * load;
        glm::vec2 tyre{across, along};
        // Sideways and lengthwise force share one grip limit, and scaling both keeps their
        // direction: with a grip of 1300 N, 1200 across and 1600 along become 780 and 1040.
        if (float total = glm::length(tyre); total > grip && total > 0.0f)
            tyre *= grip / total;
        // Through the centre: the rotation is the rider's to hold, not the tyres'.
        b.addForce(glm::vec3(0, load, 0) + side * tyre.x + facing * tyre.y);
    }
    glm::vec3 v = b.velocity();
    b.addForce(-s.airDrag * glm::length(v) * v);
}

void BikeController::placeModels(float seconds)
{
    // Distance over radius gives radians; the wrap keeps the angle small on long rides.
    spin_ = std::fmod(spin_ + forwardSpeed() / settings.wheelRadius * seconds, 2.0f * glm::pi<float>());
    SceneObject* wheels[2] = {frontWheel.get(), rearWheel.get()};
    const float axle[2] = {settings.wheelBase / 2.0f, -settings.wheelBase / 2.0f};
    for (int i = 0; i < 2; ++i) {
        if (!wheels[i])
            continue;
        wheels[i]->transform().setLocalPosition({0, settings.mountHeight - springLength_[i], axle[i]});
        glm::quat steer = glm::angleAxis(glm::radians(i == 0 ? steerAngle_ : 0.0f), glm::vec3(0, 1, 0));
        // The wheel rolls about its axle first and is then steered, so the axle turns with the
        // bars.
        wheels[i]->transform().setLocalRotation(steer * glm::angleAxis(spin_, glm::vec3(1, 0, 0)));
    }
}

} // namespace dt
