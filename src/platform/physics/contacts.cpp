#include "platform/physics/internal/physics_internals.h"

#include "platform/dispatch.h"
#include "platform/physics/collision.h"
#include "platform/scene_object.h"
#include "platform/world.h"

#include <algorithm>

namespace dt {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const
{
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    // A body's own triggers never report the body.
    const BodyEntry* bodyA = bodyOf(objectA);
    const BodyEntry* bodyB = bodyOf(objectB);
    return (!bodyA || bodyA != bodyB) && layersMeet(objectA, objectB);
}

glm::vec3 PhysicsWorld::Impl::velocityOf(const ColliderEntry& c)
{
    return c.owner ? c.owner->velocityBefore : glm::vec3(0.0f);
}

namespace {

bool listensToCollisions(const SceneObject& object)
{
    for (const auto& c : object.components())
        if (c->operations().handledSteps().collisionEnter && !c->destroyed())
            return true;
    return false;
}

bool bodyListens(const BodyEntry& body)
{
    const SceneObject& bodyObject = objectOf(body);
    if (listensToCollisions(bodyObject))
        return true;
    for (const ColliderEntry* part : body.solidParts)
        if (&objectOf(*part) != &bodyObject && listensToCollisions(objectOf(*part)))
            return true;
    return false;
}

struct Listening {
    bool listens = false;
    bool justStarted = false; // a listener came since the last look
};

template <class Entry, class Look>
Listening lookAgainIfChanged(Entry& entry, std::uint64_t changes, Look look)
{
    if (entry.listenersSeen == changes)
        return {entry.listened, false};
    const bool lookedBefore = entry.listenersSeen != ~0ull;
    const bool listenedBefore = entry.listened;
    entry.listened = look();
    entry.listenersSeen = changes;
    return {entry.listened, lookedBefore && !listenedBefore && entry.listened};
}

// Whether a contact of this Bullet object would reach anyone: a trigger
// always reports; a solid side only to a component that handles collision
// enter, on a collider's object or on its body's. Looked up again only after
// components joined or left anywhere (`changes`).
Listening listeningOf(const btCollisionObject* object, std::uint64_t changes)
{
    if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
        return {true, false};
    if (object->getUserIndex() == ColliderLink) {
        auto* c = static_cast<ColliderEntry*>(object->getUserPointer());
        return lookAgainIfChanged(*c, changes, [c] { return listensToCollisions(objectOf(*c)); });
    }
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    return lookAgainIfChanged(*body, changes, [body] { return bodyListens(*body); });
}

bool isCompoundBody(const btCollisionObject* object)
{
    return object->getUserIndex() == BodyLink && static_cast<const BodyEntry*>(object->getUserPointer())->compound;
}

} // namespace

void PhysicsWorld::Impl::collectContacts()
{
    currentContacts.clear();
    currentIndex.clear();
    // Contacts need a body, so with none there is nothing to collect.
    if (bodies.empty())
        return;
    const std::uint64_t changes = objectOf(*bodies.front()).world().componentChanges();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0)
            continue;
        // Most contacts are crowds on the ground that nobody asks about.
        const btCollisionObject* body0 = manifold.getBody0();
        const btCollisionObject* body1 = manifold.getBody1();
        const Listening side0 = listeningOf(body0, changes);
        const Listening side1 = listeningOf(body1, changes);
        if (!side0.listens && !side1.listens)
            continue;
        // Contacts were not followed before their first listener came; those
        // that were there already do not begin now.
        const bool lateListener = !(side0.listens && !side0.justStarted) && !(side1.listens && !side1.justStarted);
        const bool trigger = ((body0->getCollisionFlags() | body1->getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        // Only a body of several colliders needs the collider of each point.
        ColliderEntry* single0 = isCompoundBody(body0) ? nullptr : colliderAt(body0, -1);
        ColliderEntry* single1 = isCompoundBody(body1) ? nullptr : colliderAt(body1, -1);
        for (int k = 0; k < manifold.getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold.getContactPoint(k);
            ColliderEntry* a = single0 ? single0 : colliderAt(body0, point.m_index0);
            ColliderEntry* b = single1 ? single1 : colliderAt(body1, point.m_index1);
            if (!a || !b)
                continue;
            // Triggers count real overlap only; kept points near the surface would report exits late.
            if (trigger && point.getDistance() >= 0)
                continue;
            const bool swapped = b->serial < a->serial;
            if (swapped)
                std::swap(a, b);
            const std::uint64_t key = contactKey(a->serial, b->serial);
            const std::uint32_t at = currentIndex.findOrAdd(key, std::uint32_t(currentContacts.size()));
            const bool seen = at != currentContacts.size();
            if (seen && currentContacts[at].depth <= point.getDistance())
                continue;
            ContactPair pair;
            pair.key = key;
            pair.first = a;
            pair.second = b;
            pair.trigger = trigger;
            pair.depth = point.getDistance();
            pair.point = toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0.
            pair.normal = toGlm(swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
            pair.relativeVelocity = velocityOf(*a) - velocityOf(*b);
            pair.alreadyTouching = lateListener && point.getLifeTime() > 0;
            if (seen)
                currentContacts[at] = pair;
            else
                currentContacts.push_back(pair);
        }
    }
}

namespace {

bool reportable(const ColliderEntry& c) { return c.alive && !c.collider->destroyed() && !objectOf(c).destroyed(); }

// Sends one side its callbacks: on the collider's own object and, if
// different, on the object of the body it belongs to.
template <class Send>
void deliverTo(const ColliderEntry& self, Send&& send)
{
    SceneObject& own = objectOf(self);
    SceneObject* bodyObject = self.owner ? &objectOf(*self.owner) : nullptr;
    World& world = own.world();
    world.forEachLiveComponent(own, send);
    if (bodyObject && bodyObject != &own && reportable(self))
        world.forEachLiveComponent(*bodyObject, send);
}

void deliverSide(const ContactEvent& event, const ColliderEntry& self, const ColliderEntry& other, float sign)
{
    Collider& otherCollider = *other.collider;
    switch (event.change) {
    case ContactChange::TriggerEnter:
        deliverTo(self, [&](Component& c) { Dispatch::triggerEnter(c, otherCollider); });
        break;
    case ContactChange::TriggerStay:
        // Every step of every overlap: only where someone handles it.
        deliverTo(self, [&](Component& c) {
            if (c.operations().handledSteps().triggerStay)
                Dispatch::triggerStay(c, otherCollider);
        });
        break;
    case ContactChange::TriggerExit:
        deliverTo(self, [&](Component& c) { Dispatch::triggerExit(c, otherCollider); });
        break;
    case ContactChange::CollisionEnter: {
        Collision collision;
        collision.collider = &otherCollider;
        collision.rigidBody = other.owner ? other.owner->rigidBody : nullptr;
        collision.object = &objectOf(other);
        collision.point = event.pair.point;
        collision.normal = event.pair.normal * sign;
        collision.relativeVelocity = event.pair.relativeVelocity * sign;
        deliverTo(self, [&](Component& c) { Dispatch::collisionEnter(c, collision); });
        break;
    }
    }
}

} // namespace

void PhysicsWorld::Impl::report()
{
    events.clear();
    // A pair ends silently when either side left, or rejoined under a new serial.
    diffContacts(previousContacts, previousIndex, currentContacts, currentIndex, events, [](const ContactPair& p) {
        return reportable(*p.first) && reportable(*p.second) && contactKey(p.first->serial, p.second->serial) == p.key;
    });
    std::swap(previousContacts, currentContacts);
    std::swap(previousIndex, currentIndex);
    // Nothing refers to colliders that left before this step any more.
    departed.clear();

    // Callbacks may switch off or destroy either side, so check before each.
    for (const ContactEvent& event : events) {
        const ColliderEntry& first = *event.pair.first;
        const ColliderEntry& second = *event.pair.second;
        if (reportable(first) && reportable(second))
            deliverSide(event, first, second, 1.0f);
        if (reportable(first) && reportable(second))
            deliverSide(event, second, first, -1.0f);
    }
}

} // namespace dt
