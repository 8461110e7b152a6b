#include "platform/physics/internal/physics_internals.h"

#include <LinearMath/btTransformUtil.h>

#include <algorithm>

namespace dt {

namespace {

// How near something must come before an agent joins Bullet, plus how far it
// goes meanwhile: contacts then begin on a body Bullet has stepped for a while.
constexpr float engageReach = 3.0f;
constexpr float engageLead = 0.25f; // seconds of the engager's motion
// How long an agent stays on the books once nothing is near.
constexpr float restOnBooks = 1.0f;

void boundsOf(const btCollisionObject& object, btVector3& min, btVector3& max)
{
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
}

} // namespace

bool PhysicsWorld::Impl::mayGoOffBooks(const BodyEntry& b)
{
    const BodySettings& s = b.rigidBody->settings();
    return s.crowdAgent && s.kinematic && b.actions.empty();
}

void PhysicsWorld::Impl::reviewAgent(BodyEntry& b)
{
    if (mayGoOffBooks(b)) {
        if (!b.inGrid) {
            b.inGrid = true;
            b.boundsStale = true;
            b.unengagedFor = 0.0f;
            gridMembers.push_back(&b);
        }
        return;
    }
    putOnBooks(b);
    leaveGrid(b);
}

void PhysicsWorld::Impl::leaveGrid(BodyEntry& b)
{
    if (!b.inGrid)
        return;
    agentGrid.remove(b);
    std::erase(gridMembers, &b);
    b.inGrid = false;
}

void PhysicsWorld::Impl::putOnBooks(BodyEntry& b, bool movesTakenUp)
{
    if (!b.offBooks)
        return;
    btRigidBody& body = *b.body;
    // It comes with the motion it had. Bullet works out a kinematic body's
    // velocity from the pose it had after the last step: taken up for this
    // step already, the agent keeps that one; otherwise it is the pose now.
    body.setLinearVelocity(toBullet(agentVelocity(b, false)));
    body.setAngularVelocity(toBullet(agentVelocity(b, true)));
    b.velocityBefore = toGlm(body.getLinearVelocity());
    if (!movesTakenUp)
        body.setInterpolationWorldTransform(body.getWorldTransform());
    b.offBooks = false;
    b.unengagedFor = 0.0f;
    addToDynamicsWorld(b);
    for (ColliderEntry* c : b.triggerParts)
        if (c->own)
            addOwnObject(*c);
}

void PhysicsWorld::Impl::takeOffBooks(BodyEntry& b)
{
    if (b.offBooks)
        return;
    b.offBooks = true;
    world.removeRigidBody(b.body.get());
    for (ColliderEntry* c : b.triggerParts)
        if (c->own && c->own->getBroadphaseHandle())
            world.removeCollisionObject(c->own.get());
    // Leaving Bullet ends its pairs silently, as leaving the world does.
    for (auto* parts : {&b.solidParts, &b.triggerParts})
        for (ColliderEntry* c : *parts)
            c->serial = nextSerial++;
}

void PhysicsWorld::Impl::refreshBounds(BodyEntry& b)
{
    btVector3 min, max;
    boundsOf(*b.body, min, max);
    b.solidMin = toGlm(min);
    b.solidMax = toGlm(max);
    for (const ColliderEntry* c : b.triggerParts)
        if (c->own) {
            btVector3 partMin, partMax;
            boundsOf(*c->own, partMin, partMax);
            min.setMin(partMin);
            max.setMax(partMax);
        }
    b.boundsMin = toGlm(min);
    b.boundsMax = toGlm(max);
    agentGrid.place(b, b.boundsMin, b.boundsMax);
    b.boundsStale = false;
}

glm::vec3 PhysicsWorld::Impl::agentVelocity(const BodyEntry& b, bool angular) const
{
    if (lastStep <= 0.0f)
        return glm::vec3(0.0f);
    btVector3 linear, spin;
    btTransformUtil::calculateVelocity(b.body->getInterpolationWorldTransform(), b.body->getWorldTransform(), lastStep,
                                       linear, spin);
    return toGlm(angular ? spin : linear);
}

void PhysicsWorld::Impl::settleAgents(float seconds)
{
    lastStep = seconds;
    for (BodyEntry* a : gridMembers) {
        if (a->boundsStale)
            refreshBounds(*a);
        a->engaged = false;
    }
    auto engage = [&](const btCollisionObject& by, const BodyEntry* body) {
        btVector3 min, max;
        boundsOf(by, min, max);
        const float speed = body ? body->body->getLinearVelocity().length() : 0.0f;
        const glm::vec3 reach{engageReach + speed * engageLead};
        const glm::vec3 lo = toGlm(min) - reach;
        const glm::vec3 hi = toGlm(max) + reach;
        agentGrid.visit(lo, hi, [&](BodyEntry& a) {
            if (boxesMeet(a.boundsMin, a.boundsMax, lo, hi))
                a.engaged = true;
        });
    };
    if (!gridMembers.empty()) {
        for (const BodyEntry* b : engagingBodies)
            engage(*b->body, b);
        // Parts may have moved to other bodies meanwhile.
        for (const ColliderEntry* c : engagingTriggers)
            if (c->own && c->own->getBroadphaseHandle() && !(c->owner && c->owner->inGrid))
                engage(*c->own, c->owner);
    }
    engagingBodies.clear();
    engagingTriggers.clear();
    for (BodyEntry* a : gridMembers) {
        if (a->engaged) {
            a->unengagedFor = 0.0f;
            putOnBooks(*a, true);
        } else if (!a->offBooks && (a->unengagedFor += seconds) >= restOnBooks)
            takeOffBooks(*a);
    }
}

} // namespace dt
