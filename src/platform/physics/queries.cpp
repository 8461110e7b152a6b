#include "platform/physics/internal/physics_internals.h"

#include "platform/layers.h"
#include "platform/scene_object.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace dt {

namespace {

// Rays and sweeps need finite ends; nothing in a level is farther than this.
constexpr float farthestQuery = 100000.0f;

// Reads the object's layer afresh instead of ColliderEntry::layer, which can lag behind until a
// step takes the change up.
bool onLayers(const ColliderEntry& c, std::uint32_t layerMask)
{
    return (Layers::mask(c.collider->object().layer()) & layerMask) != 0;
}

struct ClosestHit : btCollisionWorld::RayResultCallback {
    std::uint32_t layerMask = Layers::everything;
    bool hitTriggers = false;
    const btCollisionObject* ignore = nullptr; // with every part of its body
    ColliderEntry* collider = nullptr;
    btVector3 normal{0, 0, 0};

    // Bullet's default convex test misses large boxes (the ground) by centimetres.
    ClosestHit() { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (ignore) {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const BodyEntry* body = bodyOf(object);
            // A body's triggers are Bullet objects of their own, so comparing objects alone would
            // not leave out the whole body. The null test on body matters too: static colliders
            // have no owner, and without it ignoring one of them would ignore them all.
            if (object == ignore || (body && body == bodyOf(ignore)))
                return false;
        }
        return hitTriggers || !(proxy->m_collisionFilterGroup & anyTrigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override
    {
        // For a compound, Bullet passes the child index in the triangle index; a plain shape comes
        // without shape info and gives -1.
        const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* c = colliderAt(hit.m_collisionObject, child);
        // Returning the old fraction leaves the ray at its current length, so a collider on an
        // unwanted layer cannot hide one behind it. Hits may arrive in any order: with 0.4 already
        // kept, one at 0.6 is refused.
        if (!c || !onLayers(*c, layerMask) || hit.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = hit.m_hitFraction;
        m_collisionObject = hit.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                    : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        return hit.m_hitFraction;
    }
};

struct TouchingProbe : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::uint32_t layerMask = Layers::everything;
    bool hitTriggers = false;
    bool bodiesOnly = false;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const int group = proxy->m_collisionFilterGroup;
        if (bodiesOnly && (group & (StaticSolid | StaticTrigger)))
            return false;
        return hitTriggers || !(group & anyTrigger);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override
    {
        const bool probeIsA = a->getCollisionObject() == probe;
        ColliderEntry* c =
            colliderAt(probeIsA ? b->getCollisionObject() : a->getCollisionObject(), probeIsA ? indexB : indexA);
        if (c && point.getDistance() <= 0 && onLayers(*c, layerMask))
            found.push_back(c);
        return 0;
    }
};

bool bySerial(const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; }

// How deep a sphere sits in a convex shape at `at` (negative when they
// overlap), worked out as Bullet's own sphere tests do; nothing for shapes
// without a closed form.
std::optional<btScalar> sphereDepth(const btCollisionShape& shape, const btTransform& at, const btVector3& centre,
                                    btScalar radius)
{
    const btVector3 local = at.invXform(centre);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btVector3& half = box.getHalfExtentsWithoutMargin();
        btVector3 closest = local;
        closest.setMax(-half);
        closest.setMin(half);
        return (local - closest).length() - (radius + box.getMargin());
    }
    case SPHERE_SHAPE_PROXYTYPE:
        return local.length() - (radius + static_cast<const btSphereShape&>(shape).getRadius());
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const int up = capsule.getUpAxis();
        btVector3 closest(0, 0, 0);
        closest[up] = btClamped(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
        return (local - closest).length() - (radius + capsule.getRadius());
    }
    default:
        return std::nullopt;
    }
}

// Bullet's ray test, then the same narrow test on the crowd agents off its books along the ray.
void rayTest(const btCollisionWorld& world, const AgentGrid<BodyEntry>& agents, const btVector3& from,
             const btVector3& to, ClosestHit& closest)
{
    world.rayTest(from, to, closest);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    auto test = [&](const btCollisionObject& object) {
        // Bullet's interface takes the object as changeable; the test only reads it.
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                        object.getWorldTransform(), closest);
    };
    const BodyEntry* ignored = closest.ignore ? bodyOf(closest.ignore) : nullptr;
    agents.visitAlong(toGlm(from), toGlm(to), [&](BodyEntry& a) {
        if (!a.offBooks || &a == ignored)
            return;
        if (!a.solidParts.empty())
            test(*a.body);
        if (closest.hitTriggers)
            for (const ColliderEntry* c : a.triggerParts)
                if (c->own)
                    test(*c->own);
    });
}

} // namespace

RayResult PhysicsWorld::Impl::castRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                                      bool hitTriggers, const btCollisionObject* ignore) const
{
    ClosestHit closest;
    closest.layerMask = layerMask;
    closest.hitTriggers = hitTriggers;
    closest.ignore = ignore;
    rayTest(world, agentGrid, from, to, closest);
    return {closest.collider, closest.m_collisionObject, closest.m_closestHitFraction, closest.normal};
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) const
{
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f))
        return std::nullopt;
    const float reach = std::min(maxDistance, farthestQuery);
    const glm::vec3 direction = ray.direction / length;
    const btVector3 from = toBullet(ray.origin);
    const btVector3 to = toBullet(ray.origin + direction * reach);

    ClosestHit closest;
    closest.layerMask = layerMask;
    closest.hitTriggers = hitTriggers;
    rayTest(impl_->world, impl_->agentGrid, from, to, closest);
    if (!closest.collider)
        return std::nullopt;

    RaycastHit hit;
    hit.collider = closest.collider->collider;
    hit.rigidBody = closest.collider->owner ? closest.collider->owner->rigidBody : nullptr;
    hit.object = &closest.collider->collider->object();
    hit.distance = closest.m_closestHitFraction * reach;
    hit.point = ray.origin + direction * hit.distance;
    const glm::vec3 normal = toGlm(closest.normal);
    hit.normal = glm::dot(normal, normal) > 0.0f ? glm::normalize(normal) : -direction;
    return hit;
}

std::vector<Collider*> PhysicsWorld::Impl::overlap(glm::vec3 center, float radius, std::uint32_t layerMask,
                                                   bool hitTriggers, bool bodiesOnly)
{
    std::vector<Collider*> result;
    if (!(radius > 0.0f))
        return result;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));

    TouchingProbe touching;
    touching.probe = &probe;
    touching.layerMask = layerMask;
    touching.hitTriggers = hitTriggers;
    touching.bodiesOnly = bodiesOnly;
    world.contactTest(&probe, touching);
    const glm::vec3 reach{radius};
    agentGrid.visit(center - reach, center + reach, [&](BodyEntry& a) {
        if (!a.offBooks || (hitTriggers ? !boxesMeet(a.boundsMin, a.boundsMax, center - reach, center + reach)
                                        : !boxesMeet(a.solidMin, a.solidMax, center - reach, center + reach)))
            return;
        // Bullet's pair test would build and drop a collision algorithm each time.
        auto touch = [&](ColliderEntry& part, btCollisionObject& object, const btCollisionShape& shape,
                         const btTransform& at) {
            const std::optional<btScalar> depth = sphereDepth(shape, at, toBullet(center), radius);
            if (!depth)
                world.contactPairTest(&probe, &object, touching);
            else if (*depth <= 0 && onLayers(part, layerMask))
                touching.found.push_back(&part);
        };
        btRigidBody& body = *a.body;
        if (!a.compound && !a.solidParts.empty())
            touch(*a.solidParts.front(), body, *body.getCollisionShape(), body.getWorldTransform());
        for (std::size_t i = 0; a.compound && i < a.solidParts.size(); ++i)
            touch(*a.solidParts[i], body, *a.compound->getChildShape(int(i)),
                  body.getWorldTransform() * a.compound->getChildTransform(int(i)));
        if (hitTriggers)
            for (ColliderEntry* c : a.triggerParts)
                if (c->own)
                    touch(*c, *c->own, *c->own->getCollisionShape(), c->own->getWorldTransform());
    });

    std::sort(touching.found.begin(), touching.found.end(), bySerial);
    touching.found.erase(std::unique(touching.found.begin(), touching.found.end()), touching.found.end());
    result.reserve(touching.found.size());
    for (ColliderEntry* c : touching.found)
        result.push_back(c->collider);
    return result;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                                   bool hitTriggers) const
{
    return impl_->overlap(center, radius, layerMask, hitTriggers, false);
}

std::vector<Collider*> PhysicsWorld::overlapSphereOfBodies(glm::vec3 center, float radius,
                                                           std::uint32_t layerMask) const
{
    return impl_->overlap(center, radius, layerMask, false, true);
}

} // namespace dt
