#pragma once

#include "platform/ref.h"
#include "platform/traffic/street_agent.h"

#include <vector>

namespace dt {

class RigidBody;

// Drives a traffic car along its lane as a kinematic body: no solver work while
// it cruises. It keeps to the speed its lane AI last asked for and stops when
// the AI falls silent. A hard knock from a moving body, or `engage`, turns it
// into a full dynamic body that physics takes from there.
class TrafficCarDrive : public StreetAgent {
public:
    static void bindOperations(OperationTable& t);

    float speedLimit = 10.0f; // metres per second
    float acceleration = 3.0f; // m/s²
    float braking = 8.0f; // m/s²
    float frontOverhang = 2.2f; // from the car's origin to its front bumper
    float wheelRadius = 0.35f;
    float sideStepRate = 1.5f; // metres per second
    // Meshes spun by the distance driven.
    std::vector<Ref<SceneObject>> wheels;
    // Set by the lane AI; held for a short while only.
    float targetSpeed = 0.0f;

    void placeOn(const RoadGraph& graph, const GraphPoint& at) override;
    bool cruising() const override { return cruising_; }
    // Even a car knocked out of the traffic goes back to it once far away.
    bool movable() const override { return true; }
    float speed() const { return speed_; }
    float stuckFor() const override { return cruising_ ? stuckFor_ : 0.0f; }
    void commandSpeed(float metresPerSecond);
    // How far right (negative: left) of its lane the AI wants the car, to pass
    // someone standing in a junction.
    void steerAside(float metres) { asideWanted_ = metres; }
    float aside() const { return aside_; }
    float asideWanted() const { return asideWanted_; }
    void engage();

    // Hits slower than this, from bodies lighter than a vehicle, leave it cruising.
    static constexpr float knockSpeed = 8.0f;
    static constexpr float vehicleMass = 200.0f;
    // Without a word from the AI for this long the car brakes to a stop.
    static constexpr float commandLifetime = 0.5f;

protected:
    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void findBody();
    void spinWheels(float distance);

    Ref<RigidBody> body_;
    bool cruising_ = true;
    float speed_ = 0.0f;
    double commandedAt_ = -1.0;
    float wheelAngle_ = 0.0f;
    float stuckFor_ = 0.0f;
    float aside_ = 0.0f;
    float asideWanted_ = 0.0f;
};

} // namespace dt
