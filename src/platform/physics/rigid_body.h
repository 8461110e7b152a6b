#pragma once

#include "platform/component.h"
#include "platform/physics/physics_world.h"

#include <glm/glm.hpp>

namespace dt {

// How addForce treats its vector.
enum class ForceMode {
    Force, // newtons, spread over the next physics step
    Acceleration, // like Force but ignoring mass
    Impulse, // newton-seconds, at once
    VelocityChange, // like Impulse but ignoring mass
};

// Continuous modes stop fast bodies from passing through thin colliders.
// Bullet has one such method, a swept sphere inside the body's single
// collider, so all three continuous modes use it; a body made of several
// colliders is always discrete.
enum class CollisionDetection { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

struct AxisLocks {
    bool x = false;
    bool y = false;
    bool z = false;
};

struct BodySettings {
    float mass = 1.0f; // kept above zero
    bool kinematic = false;
    bool useGravity = true;
    float drag = 0.0f; // speed falls as e^(-drag * seconds)
    float angularDrag = 0.05f; // the same for spin
    CollisionDetection collisionDetection = CollisionDetection::Discrete;
    AxisLocks freezeRotation; // world axes
    AxisLocks freezePosition;
    // 0 keeps what it hits, 1 springs straight back; of two bodies that meet,
    // the bouncier decides (so a bullet bounces off a character that does not).
    float bounciness = 0.0f;
    // Grip against what it slides on; the two surfaces' frictions multiply.
    float friction = 0.5f;
    // False keeps the body awake even at rest, for bodies whose motion comes
    // from outside the solver (a vehicle on its wheel rays, steered agents).
    bool canSleep = true;
    // Where the mass sits, from the object's origin in its own space (a car
    // wants it low). Velocities and forces are those of this point.
    glm::vec3 centerOfMass{0.0f};
    // A kinematic body that walks or drives through a crowd of its kind (a
    // passer-by, a traffic car). While nothing else that could meet it is
    // near (a body that is no crowd agent, a trigger that is no agent's) the
    // world keeps it and its triggers off Bullet's books, in a grid of its
    // own that answers ray casts and overlap tests alike; it joins Bullet as
    // a full kinematic body before anything reaches it, and at once when it
    // turns dynamic. Two crowd agents report no trigger overlaps with each
    // other or with static colliders while off the books: joining and
    // leaving Bullet count as joining and leaving the world.
    bool crowdAgent = false;
};

// Makes its object move under physics: dynamic bodies are simulated and write
// their pose back to the object each step; kinematic ones follow the object
// and push dynamic bodies aside. The colliders on the object and under it
// (down to the next body) are its shape. Moving the object by code teleports
// the body. Avoid a dynamic body under another dynamic body: poses are written
// in the order bodies joined, so an inner body that joined first is carried
// off by the outer one.
class RigidBody : public Component {
public:
    RigidBody() = default;
    explicit RigidBody(BodySettings settings) : settings_(settings) {}
    ~RigidBody() override;

    const BodySettings& settings() const { return settings_; }
    void setSettings(const BodySettings& settings);

    float mass() const { return settings_.mass; }
    bool isKinematic() const { return settings_.kinematic; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return settings_.useGravity; }
    void setUseGravity(bool useGravity);
    CollisionDetection collisionDetection() const { return settings_.collisionDetection; }
    void setCollisionDetection(CollisionDetection mode);
    bool crowdAgent() const { return settings_.crowdAgent; }
    void setCrowdAgent(bool agent);
    // Off Bullet's books as a crowd agent right now.
    bool offBooks() const;

    // Set before the body is in the world, velocities are applied when it joins.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const; // radians per second
    void setAngularVelocity(glm::vec3 velocity);

    // No effect on kinematic bodies or bodies not in the world.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);

    bool sleeping() const;
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct BulletAccess;

    void settingsChanged();

    BodySettings settings_;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* physics_ = nullptr;
    PhysicsWorld::BodyEntry* entry_ = nullptr;
};

} // namespace dt
