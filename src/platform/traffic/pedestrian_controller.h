#pragma once

#include "platform/ref.h"
#include "platform/traffic/street_agent.h"

namespace dt {

class Animator;
class RigidBody;

// Walks a pedestrian along its sidewalk as a kinematic body at a walking pace,
// writing its speed to the animator's "Speed", stepping aside for other walkers
// and the player and stopping when there is no way past. Knocked by a vehicle
// it lets physics shove the body for a moment, then walks on from the nearest
// point of its sidewalk. Switched off (when the game takes the pedestrian
// over) it leaves the body to physics; switched on again it takes it back.
class PedestrianController : public StreetAgent {
public:
    float walkSpeed = 1.3f; // metres per second
    float acceleration = 2.5f;
    // How far from the sidewalk's middle it may step aside, either way.
    float sideRoom = 1.1f;
    float personalSpace = 0.8f;
    float avoidInterval = 0.2f;
    // How long a knock leaves the body to physics.
    float knockedTime = 3.0f;

    ~PedestrianController() override;

    void placeOn(const RoadGraph& graph, const GraphPoint& at) override;
    // A pedestrian the game has taken over stays where the game left it.
    bool cruising() const override { return enabled(); }
    float speed() const { return speed_; }
    float sideOffset() const { return side_; }

    // Stop at the end of the current edge (the traffic AI waiting at a crossing).
    void holdAtNextNode(bool hold) { holding_ = hold; }
    bool holding() const { return holding_; }
    bool knocked() const { return knocked_ > 0.0f; }

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void findParts();
    void lookAround();
    void takeBody(bool kinematic);
    void getUp();

    Ref<RigidBody> body_;
    Ref<Animator> animator_;
    float speed_ = 0.0f;
    float side_ = 0.0f;
    float wantedSide_ = 0.0f;
    float wantedSpeed_ = 0.0f;
    float untilLook_ = 0.0f;
    bool holding_ = false;
    float knocked_ = 0.0f;
};

} // namespace dt
