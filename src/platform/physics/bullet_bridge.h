#pragma once

// For platform packages that build on Bullet directly (the car's raycast
// vehicle, cheap kinematic agents). Game code never includes this.

#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace dt {

class RigidBody;

namespace bullet {

btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& physics);

// The body's Bullet object while it is in the world, null otherwise. The
// pointer stays the same for as long as the body stays in the world, even
// when its colliders or settings change.
btRigidBody* rigidBodyOf(RigidBody& body);

// Steps `action` with the world for as long as `body` stays in it. When the
// body leaves (disabled, its object deactivated or destroyed, the world torn
// down) the action is taken out of the world first and then `detached` runs:
// the package drops or deletes its action there and may touch nothing else,
// since the body's object may be half destroyed. Joining again means
// attaching again (from the package's own onEnable). Returns false, and
// attaches nothing, when the body is not in the world.
bool attachAction(RigidBody& body, btActionInterface& action, std::function<void()> detached);
// Takes the action out without calling `detached`; nothing happens if it is not attached.
void detachAction(RigidBody& body, btActionInterface& action);

struct RayHit {
    const btCollisionObject* object = nullptr;
    btVector3 point;
    btVector3 normal; // unit, in world space
    btScalar fraction = 1; // along from..to
};

// The closest solid collider between the two points on the given object
// layers. Triggers are never hit, nor any part of `ignore`.
std::optional<RayHit> castRay(PhysicsWorld& physics, const btVector3& from, const btVector3& to,
                              std::uint32_t layerMask, const btRigidBody* ignore = nullptr);

// What a btRaycastVehicle casts its wheels with: the world's solid colliders
// on the layers in `layerMask`, never its own chassis.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(PhysicsWorld& physics, const btRigidBody& chassis, std::uint32_t layerMask)
        : physics_(physics), chassis_(chassis), layerMask_(layerMask)
    {
    }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    PhysicsWorld& physics_;
    const btRigidBody& chassis_;
    std::uint32_t layerMask_;
};

} // namespace bullet
} // namespace dt
