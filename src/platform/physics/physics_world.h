#pragma once

#include "platform/geometry.h"
#include "platform/layers.h"
#include "platform/physics/raycast_hit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace dt {

class Collider;
class Log;
class RigidBody;
enum class ForceMode;

// The simulated world behind rigid bodies and colliders. Bodies and colliders
// join it while enabled on an active object and leave it at once otherwise,
// with no exit callbacks; coming back while still overlapping reports enter
// again.
class PhysicsWorld {
public:
    // Bullet mixes the bounciness of two meeting bodies through one
    // process-wide hook; building a world points it at "the bouncier decides"
    // (BodySettings::bounciness), for every world in the process.
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr glm::vec3 earthGravity{0.0f, -9.81f, 0.0f};
    // How far ahead, in half sizes, the broadphase stretches a moving
    // collider's box the way it goes: a car or a walker then leaves its box,
    // and pays for a search of the tree, every few steps instead of every step.
    static constexpr float broadphasePrediction = 0.5f;
    glm::vec3 gravity() const;
    // Pulls at once on every body that uses gravity, sleeping ones too.
    void setGravity(glm::vec3 gravity);

    // One fixed step: takes up objects moved by code (kinematic bodies and
    // static colliders follow, dynamic bodies are teleported), simulates,
    // writes dynamic bodies back to their objects, then reports trigger
    // enter / stay / exit and collision enter.
    void step(float seconds);

    // The closest collider along the ray within maxDistance. Layers are read
    // at query time.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask = Layers::everything,
                                      bool hitTriggers = false) const;
    // Every collider touching the sphere, each once, in the order they joined.
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask = Layers::everything,
                                         bool hitTriggers = false) const;
    // The same among the colliders of rigid bodies only: static ones (the
    // ground, the buildings) are passed over before any contact test.
    std::vector<Collider*> overlapSphereOfBodies(glm::vec3 center, float radius,
                                                 std::uint32_t layerMask = Layers::everything) const;

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    // What a RigidBody or Collider holds while in the world.
    struct BodyEntry;
    struct ColliderEntry;

private:
    friend class RigidBody;
    friend class Collider;
    friend struct BulletAccess; // the bridge for platform packages, bullet_bridge.h

    void addBody(RigidBody& body);
    // Its colliders join the next body up, or become static.
    void removeBody(RigidBody& body);
    // For a body destroyed without leaving first, when its hierarchy may be
    // half torn down: its colliders stay out of the world until set again.
    void dropBody(RigidBody& body);
    void applySettings(RigidBody& body);
    glm::vec3 velocity(const RigidBody& body) const;
    void setVelocity(RigidBody& body, glm::vec3 velocity);
    glm::vec3 angularVelocity(const RigidBody& body) const;
    void setAngularVelocity(RigidBody& body, glm::vec3 velocity);
    void addForce(RigidBody& body, glm::vec3 force, ForceMode mode);
    void addForceAtPosition(RigidBody& body, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode);
    bool sleeping(const RigidBody& body) const;
    void wakeUp(RigidBody& body);
    bool offBooks(const RigidBody& body) const;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void rebuildCollider(Collider& collider);
    RigidBody* attachedBody(const Collider& collider) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace dt
