#pragma once

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

class DrivePedals;
class RigidBody;

// One wheel of a car: a ray from its suspension top straight down the car.
struct CarWheel {
    // Where the suspension is fixed, in the car's space.
    glm::vec3 mount{0.0f};
    bool steers = false;
    bool driven = false;
    // The drawn wheel, turned as it rolls and as it steers; may be empty.
    Ref<SceneObject> model;
};

// What the driver asks of the car this step.
struct DriveInput {
    float throttle = 0.0f; // -1 full reverse / brake .. 1 full throttle
    float steer = 0.0f; // -1 left .. 1 right
    bool handbrake = false;
};

// A car on Bullet's raycast vehicle, built on the rigid body of its object
// while the controller is enabled and the body is in the world (wheel mounts
// sit below the car's colliders; the rays skip the car itself and triggers).
// Engine force on the driven wheels, brakes, steering that tightens with
// speed, an anti-roll force per axle, a centre of mass low in the car at
// `centreOfMass`, rolling resistance, and a light brake that holds a car
// left without throttle once it is nearly stopped. Disabled, it applies
// nothing. With `playerControl` it reads its `pedals` and the "Vertical",
// "Horizontal" and "Jump" axes every frame.
class CarController : public Component {
public:
    CarController();
    ~CarController() override;

    std::vector<CarWheel> wheels;
    float wheelRadius = 0.36f;
    float suspensionTravel = 0.3f; // spring length at rest, metres
    float springStiffness = 36000.0f; // newtons per metre, per wheel
    float springDamping = 4200.0f; // newton-seconds per metre, per wheel
    float engineForce = 6200.0f; // newtons across the driven wheels
    float reverseForce = 3000.0f;
    float brakeForce = 13000.0f; // newtons across all wheels
    float topSpeed = 120.0f; // km/h, where the engine gives out
    float tyreGrip = 1.3f; // friction coefficient
    // How much of the tyres' side force acts at the wheels rather than level
    // with the centre of mass: low keeps hard corners from rolling the car.
    float rollInfluence = 0.1f;
    // The tyres' rolling and the engine's drag, as a share of the car's weight.
    float rollingResistance = 0.03f;
    float airDrag = 0.45f; // newtons per (m/s)^2
    // Without throttle below `holdSpeed` (m/s) this share of the brakes holds the car.
    float holdBrake = 0.25f;
    float holdSpeed = 1.5f;
    float maxSteerAngle = 34.0f; // degrees, at rest
    float fastSteerAngle = 9.0f; // degrees, at `topSpeed`
    float steerRate = 3.5f; // full locks per second
    float antiRollStiffness = 14000.0f; // newtons per metre of compression difference
    // Seconds on its roof or side before the car is set back on its wheels.
    float rightingDelay = 3.0f;
    // What the wheels stand on.
    std::uint32_t groundMask = Layers::everything;
    // Where the car's mass sits; the body takes it up when the vehicle is built.
    Ref<SceneObject> centreOfMass;

    bool playerControl = false;
    // The on-screen controls the player drives with; may be empty.
    Ref<DrivePedals> pedals;

    // km/h over the ground, either way (along the car's floor).
    float speed() const;
    // m/s along the car's facing; negative when reversing.
    float forwardSpeed() const;
    float steerAngle() const { return steerAngle_; }
    bool wheelOnGround(std::size_t wheel) const;
    // Whether the raycast vehicle is in the physics world, stepping with it.
    bool onWheels() const { return rig_ != nullptr; }

    // For code that drives the car; player control overwrites it every frame.
    void setInput(const DriveInput& input) { input_ = input; }
    const DriveInput& input() const { return input_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    struct Rig;

    RigidBody* body() const;
    bool buildRig();
    void dropRig();
    void takeUpCentreOfMass(RigidBody& body);
    void readPlayer();
    void steer(float seconds);
    void applyPedals(RigidBody& body, float seconds);
    void holdAxles(RigidBody& body);
    void rightIfOverturned(RigidBody& body, float seconds);
    void placeModels();

    DriveInput input_;
    float steerAngle_ = 0.0f;
    float overturnedFor_ = 0.0f;
    Ref<RigidBody> rigBody_;
    std::unique_ptr<Rig> rig_;
};

} // namespace dt
