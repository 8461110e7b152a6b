#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace dt {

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
    float steer = 0.0f;    // -1 left .. 1 right
    bool handbrake = false;
};

// A raycast car on the rigid body of its object (wheel mounts sit below its
// colliders, so the rays start outside them): springs and dampers per
// wheel, engine force on the driven wheels, brakes, grip across the tyres,
// steering that tightens with speed, an anti-roll pull per axle, and tyre
// forces acting at the height of `centreOfMass` so hard corners do not roll
// the car over. Disabled, it applies nothing. With `playerControl` it reads
// the CarPedals in use and the "Vertical", "Horizontal" and "Jump" axes
// every frame.
class CarController : public Component {
public:
    std::vector<CarWheel> wheels;
    float wheelRadius = 0.36f;
    float suspensionTravel = 0.3f;
    float springStiffness = 36000.0f; // newtons per metre, per wheel
    float springDamping = 4200.0f;    // newton-seconds per metre, per wheel
    float engineForce = 6200.0f;      // newtons across the driven wheels
    float reverseForce = 3000.0f;
    float brakeForce = 13000.0f;      // newtons across all wheels
    float topSpeed = 120.0f;          // km/h, where the engine gives out
    float tyreGrip = 1.3f;            // friction coefficient
    float airDrag = 0.45f;            // newtons per (m/s)^2
    float maxSteerAngle = 34.0f;      // degrees, at rest
    float fastSteerAngle = 9.0f;      // degrees, at `topSpeed`
    float steerRate = 3.5f;           // full locks per second
    float antiRollStiffness = 14000.0f;
    // Seconds on its roof or side before the car is set back on its wheels.
    float rightingDelay = 3.0f;
    // Where the tyre forces act: the centre of mass, low in the car.
    Ref<SceneObject> centreOfMass;

    bool playerControl = false;

    // km/h over the ground, either way.
    float speed() const;
    // m/s along the car's facing; negative when reversing.
    float forwardSpeed() const;
    float steerAngle() const { return steerAngle_; }
    bool wheelOnGround(std::size_t wheel) const;

    // For code that drives the car; player control overwrites it every frame.
    void setInput(const DriveInput& input) { input_ = input; }
    const DriveInput& input() const { return input_; }

protected:
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    struct WheelState {
        float compression = 0.0f;
        bool grounded = false;
        float spin = 0.0f; // radians
        float springLength = 0.0f;
    };

    RigidBody* body() const;
    void readPlayer();
    void steer(float seconds);
    void pushWheels(RigidBody& body, float seconds);
    void holdAxles(RigidBody& body);
    void rightIfOverturned(RigidBody& body, float seconds);
    void placeModels(float seconds);

    DriveInput input_;
    float steerAngle_ = 0.0f;
    float overturnedFor_ = 0.0f;
    std::vector<WheelState> state_;
};

} // namespace dt
