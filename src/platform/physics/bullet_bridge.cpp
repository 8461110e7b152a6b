#include "platform/physics/bullet_bridge.h"

#include "platform/physics/internal/physics_internals.h"

#include <algorithm>

namespace dt {

void PhysicsWorld::Impl::detachActions(BodyEntry& b)
{
    // The list is moved out first, so a callback that calls detachAction on this body finds
    // nothing there and cannot disturb the loops. Every action leaves the world before the first
    // callback runs, because a callback may delete its action.
    std::vector<AttachedAction> actions = std::move(b.actions);
    b.actions.clear();
    for (AttachedAction& a : actions)
        world.removeAction(a.action);
    for (AttachedAction& a : actions)
        if (a.detached)
            a.detached();
}

struct BulletAccess {
    static PhysicsWorld::Impl& impl(PhysicsWorld& physics) { return *physics.impl_; }
    static BodyEntry* entry(RigidBody& body) { return body.entry_; }
    static btDiscreteDynamicsWorld& worldOf(RigidBody& body) { return body.physics_->impl_->world; }
    static PhysicsWorld::Impl& implOf(RigidBody& body) { return *body.physics_->impl_; }
};

namespace bullet {

btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& physics) { return BulletAccess::impl(physics).world; }

btRigidBody* rigidBodyOf(RigidBody& body)
{
    BodyEntry* entry = BulletAccess::entry(body);
    return entry ? entry->body.get() : nullptr;
}

bool attachAction(RigidBody& body, btActionInterface& action, std::function<void()> detached)
{
    BodyEntry* entry = BulletAccess::entry(body);
    if (!entry)
        return false;
    detachAction(body, action);
    entry->actions.push_back({&action, std::move(detached)});
    // An action steps a body Bullet holds.
    BulletAccess::implOf(body).reviewAgent(*entry);
    BulletAccess::worldOf(body).addAction(&action);
    return true;
}

void detachAction(RigidBody& body, btActionInterface& action)
{
    BodyEntry* entry = BulletAccess::entry(body);
    if (!entry)
        return;
    auto attached = std::find_if(entry->actions.begin(), entry->actions.end(),
                                 [&](const AttachedAction& a) { return a.action == &action; });
    if (attached == entry->actions.end())
        return;
    entry->actions.erase(attached);
    BulletAccess::worldOf(body).removeAction(&action);
}

std::optional<RayHit> castRay(PhysicsWorld& physics, const btVector3& from, const btVector3& to,
                              std::uint32_t layerMask, const btRigidBody* ignore)
{
    const RayResult closest = BulletAccess::impl(physics).castRay(from, to, layerMask, false, ignore);
    if (!closest.collider)
        return std::nullopt;
    RayHit hit;
    hit.object = closest.object;
    hit.fraction = closest.fraction;
    hit.point = from.lerp(to, hit.fraction);
    // A normal too short to normalize is replaced by the direction back along the ray.
    hit.normal = closest.normal.fuzzyZero() ? (from - to).normalized() : closest.normal.normalized();
    return hit;
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result)
{
    const std::optional<RayHit> hit = bullet::castRay(physics_, from, to, layerMask_, &chassis_);
    if (!hit)
        return nullptr;
    result.m_hitPointInWorld = hit->point;
    result.m_hitNormalInWorld = hit->normal;
    result.m_distFraction = hit->fraction;
    // Bullet only needs a non-null pointer to know the wheel ray hit.
    return const_cast<btCollisionObject*>(hit->object);
}

} // namespace bullet
} // namespace dt
