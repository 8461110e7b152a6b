#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

namespace dt {

class DrivePedals;
class RigidBody;

struct BikeSettings {
    // Where the rider sits; the bike camera and the game read it.
    Ref<SceneObject> rider;
    float wheelBase = 1.4f; // metres between the axles
    float wheelRadius = 0.33f;
    float suspensionTravel = 0.2f;
    // Height of the suspension tops above the origin; the body's colliders sit above it.
    float mountHeight = 0.5f;
    float springStiffness = 16000.0f;
    float springDamping = 1800.0f;
    float engineForce = 2600.0f; // newtons
    float brakeForce = 4200.0f;
    float reverseForce = 500.0f;
    float topSpeed = 110.0f; // km/h
    float airDrag = 0.25f;
    float maxSteerAngle = 30.0f; // degrees at rest
    float fastSteerAngle = 6.0f; // degrees at top speed
    float steerRate = 3.0f; // full locks per second
    float maxLean = 35.0f; // degrees
    float leanRate = 4.0f; // how fast the lean follows the turn, per second
    // Below `walkingSpeed` (m/s) the rider also swings the bike round on its
    // wheels as he steers, up to `pivotRate` degrees a second at a standstill:
    // a bike stopped against a wall turns away from it.
    float walkingSpeed = 2.5f;
    float pivotRate = 60.0f;
};

// A balanced two-wheeler on the rigid body of its object: the body's rotation
// is held by this controller, not by the solver, so the bike stands upright at
// rest and leans into its turns as far as speed and steering ask (a rider's
// balance). Springs on two wheel rays carry it; tyre grip keeps it on its
// line. Disabled, it applies nothing. Enabled, it reads its `pedals` and the
// "Vertical" and "Horizontal" axes every frame. The body should have its
// rotation frozen.
class BikeController : public Component {
public:
    BikeSettings settings;
    // The drawn wheels; either may be empty.
    Ref<SceneObject> frontWheel;
    Ref<SceneObject> rearWheel;
    // The on-screen controls the player rides with; may be empty.
    Ref<DrivePedals> pedals;

    // km/h over the ground, either way.
    float speed() const;
    float forwardSpeed() const;
    float lean() const { return lean_; } // degrees, positive to the right
    float heading() const { return yaw_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    RigidBody* body() const;
    void carry(RigidBody& body, float seconds);
    void balance(float seconds);
    void placeModels(float seconds);

    float throttle_ = 0.0f;
    float steerInput_ = 0.0f;
    float steerAngle_ = 0.0f;
    float yaw_ = 0.0f;
    float lean_ = 0.0f;
    float spin_ = 0.0f;
    float previousCompression_[2] = {-1.0f, -1.0f};
    float springLength_[2] = {0.0f, 0.0f};
};

} // namespace dt
