#include "platform/physics/internal/trigger_box_overlap.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <new>

namespace dt {

namespace {

bool isTrigger(const btCollisionObjectWrapper* w)
{
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The overlap of two boxes along an axis of unit length: the room their
// shadows on it share, negative when they are apart.
btScalar overlapAlong(const btVector3& axis, const btMatrix3x3& turnA, const btVector3& halfA, const btMatrix3x3& turnB,
                      const btVector3& halfB, const btVector3& between)
{
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i)
        reach += halfA[i] * btFabs(turnA.getColumn(i).dot(axis)) + halfB[i] * btFabs(turnB.getColumn(i).dot(axis));
    return reach - btFabs(between.dot(axis));
}

class TriggerBoxOverlap : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxOverlap(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                      const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(info, a, b)
    {
        if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
            manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    }

    ~TriggerBoxOverlap() override
    {
        if (manifold_)
            m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override
    {
        if (!manifold_)
            return;
        result->setPersistentManifold(manifold_);
        // Only this step's overlap counts: nothing is kept from the last one.
        manifold_->clearManifold();
        const btTransform& placeA = a->getWorldTransform();
        const btTransform& placeB = b->getWorldTransform();
        const btMatrix3x3& turnA = placeA.getBasis();
        const btMatrix3x3& turnB = placeB.getBasis();
        const btVector3 halfA = static_cast<const btBoxShape*>(a->getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 halfB = static_cast<const btBoxShape*>(b->getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 between = placeA.getOrigin() - placeB.getOrigin();

        btScalar least = BT_LARGE_FLOAT;
        btVector3 leastAxis(0, 1, 0);
        auto test = [&](btVector3 axis) {
            const btScalar length2 = axis.length2();
            // Edges that run alike give no axis of their own.
            if (length2 < btScalar(1e-8))
                return true;
            axis /= btSqrt(length2);
            const btScalar overlap = overlapAlong(axis, turnA, halfA, turnB, halfB, between);
            if (overlap <= 0)
                return false;
            if (overlap < least) {
                least = overlap;
                leastAxis = axis;
            }
            return true;
        };
        for (int i = 0; i < 3; ++i)
            if (!test(turnA.getColumn(i)) || !test(turnB.getColumn(i)))
                return;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (!test(turnA.getColumn(i).cross(turnB.getColumn(j))))
                    return;
        // Bullet's normal points from B towards A.
        const btVector3 normal = leastAxis.dot(between) < 0 ? -leastAxis : leastAxis;
        result->addContactPoint(normal, (placeA.getOrigin() + placeB.getOrigin()) * btScalar(0.5), -least);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override
    {
        if (manifold_)
            manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

// Both come from the dispatcher's pool, whose blocks fit Bullet's own algorithms.
static_assert(sizeof(TriggerBoxOverlap) <= sizeof(btBoxBoxCollisionAlgorithm));

} // namespace

btCollisionAlgorithm* BoxPairCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                  const btCollisionObjectWrapper* a,
                                                                  const btCollisionObjectWrapper* b)
{
    if (isTrigger(a) || isTrigger(b)) {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxOverlap));
        return new (memory) TriggerBoxOverlap(info, a, b);
    }
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
    return new (memory) btBoxBoxCollisionAlgorithm(nullptr, info, a, b);
}

} // namespace dt
