#include "platform/physics/internal/physics_internals.h"

#include "platform/scene_object.h"

#include <algorithm>

namespace dt {

namespace {

btDefaultCollisionConstructionInfo poolSizes()
{
    // Enough contact pairs for a busy street without falling back to the heap mid-step.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 8192;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
    return info;
}

// The bouncier of two bodies decides how they part; Bullet would multiply.
btScalar bouncierOf(const btCollisionObject* a, const btCollisionObject* b)
{
    return std::max(a->getRestitution(), b->getRestitution());
}

} // namespace

PhysicsWorld::Impl::Impl(Log& log) : log(log), configuration(poolSizes())
{
    // Bullet leaves its exact sphere-box test off and runs the general
    // convex one, several times slower for the game's commonest pair.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    dispatcher.registerClosestPointsCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxPair);
    world.setGravity(toBullet(PhysicsWorld::earthGravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Sleeping bodies keep their boxes in the broadphase as they are.
    world.setForceUpdateAllAabbs(false);
    broadphase.m_prediction = PhysicsWorld::broadphasePrediction;
    // Stop solving once the impulses have settled: resting crates agree
    // within a few passes and hard cases still get all of them.
    world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-5f;
}

PhysicsWorld::Impl::~Impl()
{
    for (auto& b : bodies) {
        detachActions(*b);
        if (b->body->isInWorld())
            world.removeRigidBody(b->body.get());
        b->rigidBody->entry_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->own && c->own->getBroadphaseHandle())
            world.removeCollisionObject(c->own.get());
        c->collider->entry_ = nullptr;
    }
}

// --- stepping ---

void PhysicsWorld::Impl::takeUpMoves()
{
    // Without crowd agents nothing needs to know what could meet one.
    const bool gathersEngagers = !gridMembers.empty();
    for (auto& entry : colliders) {
        ColliderEntry& c = *entry;
        if (c.outside)
            continue;
        if (gathersEngagers && c.own && c.collider->isTrigger() && !(c.owner && c.owner->inGrid))
            engagingTriggers.push_back(&c);
        const SceneObject& object = objectOf(c);
        if (Layers::mask(object.layer()) != c.layer)
            takeUpLayer(c);
        switch (c.watch.check(object, watchStop(c))) {
        case PlacementWatch::Change::None:
            continue;
        case PlacementWatch::Change::Reparented:
            if (BodyEntry* owner = nearestBody(object); owner != c.owner) {
                partsToPlace.push_back(&c);
                continue;
            }
            break;
        case PlacementWatch::Change::Moved:
            break;
        }
        if (c.own)
            moveOwnObject(c);
        else
            movePart(c);
        c.watch.capture(object, watchStop(c));
    }

    for (ColliderEntry* c : partsToPlace)
        rejoin(*c, nearestBody(objectOf(*c)));
    partsToPlace.clear();
    rebuildMarked();

    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        btRigidBody& body = *b.body;
        const SceneObject& object = objectOf(b);
        if (b.offBooks) {
            // As Bullet steps a kinematic body: the last pose is where this step's motion starts.
            body.setInterpolationWorldTransform(body.getWorldTransform());
            if (b.watch.check(object) != PlacementWatch::Change::None) {
                body.setWorldTransform(bodyTransform(b, object.transform().pose()));
                b.watch.capture(object);
                b.boundsStale = true;
            }
            continue;
        }
        if (gathersEngagers && !b.inGrid && !b.solidParts.empty())
            engagingBodies.push_back(&b);
        if (b.watch.check(object) != PlacementWatch::Change::None) {
            b.boundsStale = true;
            const btTransform pose = bodyTransform(b, object.transform().pose());
            body.setWorldTransform(pose);
            // Kinematic bodies keep the old pose as the start of their
            // motion, which is how Bullet works out their velocity.
            if (!body.isKinematicObject())
                body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b.watch.capture(object);
        }
        b.velocityBefore = toGlm(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::writeBack()
{
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        btRigidBody& body = *b.body;
        if (body.isKinematicObject())
            continue;
        // The step that put a body to sleep still moved it.
        const bool awake = body.isActive();
        if (awake || b.wasAwake) {
            SceneObject& object = objectOf(b);
            object.transform().setPose(objectPose(b, body.getWorldTransform()));
            b.watch.capture(object);
        }
        b.wasAwake = awake;
    }
}

PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log))
{
    gCalculateCombinedRestitutionCallback = &bouncierOf;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float seconds)
{
    if (seconds <= 0.0f)
        return;
    impl_->takeUpMoves();
    impl_->settleAgents(seconds);
    impl_->world.stepSimulation(seconds, 0);
    impl_->writeBack();
    impl_->collectContacts();
    impl_->report();
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(glm::vec3 gravity)
{
    // Bullet hands the new pull only to bodies that are awake.
    impl_->world.setGravity(toBullet(gravity));
    for (auto& b : impl_->bodies)
        if (b->rigidBody->useGravity()) {
            b->body->setGravity(toBullet(gravity));
            if (!b->body->isStaticOrKinematicObject())
                b->body->activate(true);
        }
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

} // namespace dt
