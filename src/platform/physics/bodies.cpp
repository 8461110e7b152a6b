#include "platform/physics/internal/physics_internals.h"

#include "platform/log.h"
#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dt {

namespace {

// Floor for a dynamic body's mass, because Bullet takes a mass of 0 to mean static.
constexpr float smallestMass = 0.0001f;
// A swept sphere a little smaller than the collider, so grazing contacts do not stop a body.
constexpr float sweptSphereShare = 0.8f;
// Cap on a box's margin; a thin box with an inner radius of 0.02 gets 0.01 instead.
constexpr float largestBoxMargin = 0.04f;

// Bullet keeps (1 - damping) of the velocity per second.
float dampingFor(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

std::unique_ptr<btCollisionShape> makeShape(const ScaledShape& s)
{
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(toBullet(s.halfExtents));
        // The margin lies inside the box; it must stay smaller than the box.
        box->setMargin(std::min(largestBoxMargin, s.innerRadius * 0.5f));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule:
        // Bullet's capsule height is the distance between the centres of the two caps, so the
        // cylinder's height is passed, not the total.
        switch (s.axis) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(s.radius, s.cylinderHeight);
        case Axis::Y:
            return std::make_unique<btCapsuleShape>(s.radius, s.cylinderHeight);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(s.radius, s.cylinderHeight);
        }
    }
    return nullptr;
}

// Wakes the dynamic bodies whose broadphase boxes overlap the tested one. upcast gives null for a
// plain collision object, so colliders with an object of their own are passed over.
struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override
    {
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body && !body->isStaticOrKinematicObject())
            body->activate();
        return true;
    }
};

// Removes an entry in constant time by moving the last one into its slot: taking index 1 out of 4
// entries puts the one from index 3 there and sets its index to 1. The list's order is not kept.
// The last entry is only popped, since its slot is already empty after the move. The caller
// receives ownership, so ignoring the result destroys the entry.
template <class Entry>
std::unique_ptr<Entry> takeOut(std::vector<std::unique_ptr<Entry>>& list, Entry& entry)
{
    std::unique_ptr<Entry> taken = std::move(list[entry.index]);
    if (entry.index + 1 != list.size()) {
        list[entry.index] = std::move(list.back());
        list[entry.index]->index = entry.index;
    }
    list.pop_back();
    return taken;
}

// Force and Impulse take the vector as given; Acceleration and VelocityChange scale it by the mass.
btVector3 scaledForMode(const btRigidBody& body, glm::vec3 force, ForceMode mode)
{
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Bullet offers the inverse mass, so the mass is its reciprocal: at mass 2 an acceleration of
    // 3 becomes a force of 6. A kinematic body's inverse mass is 0; the callers return before
    // reaching this with one.
    return toBullet(force) * (massFree ? 1.0f / body.getInvMass() : 1.0f);
}

bool isImpulse(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

} // namespace

// The groups a group may pair with. The table is symmetric and must stay so, since Bullet's
// standard pair filter asks both sides. Static and kinematic solids form no pairs among
// themselves, as contact moves neither.
int maskOf(int group)
{
    switch (group) {
    case DynamicSolid:
    case BodyTrigger:
        return DynamicSolid | KinematicSolid | StaticSolid | BodyTrigger | StaticTrigger;
    case KinematicSolid:
        return DynamicSolid | BodyTrigger | StaticTrigger;
    case StaticTrigger:
        return DynamicSolid | KinematicSolid | BodyTrigger;
    case StaticSolid:
        return DynamicSolid | BodyTrigger;
    default:
        return 0;
    }
}

// The collider behind a contact point or ray hit; `child` picks the part of a compound body.
ColliderEntry* colliderAt(const btCollisionObject* object, int child)
{
    // An object linked to a collider answers directly; otherwise the pointer is a body's. In a
    // compound, `child` indexes solidParts, which rebuild adds in the same order. A lone shape or
    // an index out of range gives the first part.
    if (object->getUserIndex() == ColliderLink)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    if (body->solidParts.empty())
        return nullptr;
    if (body->compound && child >= 0 && std::size_t(child) < body->solidParts.size())
        return body->solidParts[std::size_t(child)];
    return body->solidParts.front();
}

namespace {

struct LayerFilter {
    std::uint32_t layers;
    std::uint32_t mask;
};

LayerFilter layerFilterOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == BodyLink) {
        const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
        return {body->layers, body->collisionMask};
    }
    const auto* c = static_cast<const ColliderEntry*>(object->getUserPointer());
    return {c->layer, c->collider->collisionMask()};
}

// Unites the bits of the solid parts, because the body has a single broadphase proxy: parts on
// layers 3 and 5 give 0x28. At this level the parts can't be told apart. Without solid parts both
// masks are 0 and the body meets nothing.
void gatherLayers(BodyEntry& b)
{
    b.layers = 0;
    b.collisionMask = 0;
    for (const ColliderEntry* part : b.solidParts) {
        b.layers |= part->layer;
        b.collisionMask |= part->collider->collisionMask();
    }
}

} // namespace

bool layersMeet(const btCollisionObject* a, const btCollisionObject* b)
{
    const LayerFilter fa = layerFilterOf(a);
    const LayerFilter fb = layerFilterOf(b);
    // Both sides must accept the other; one mask leaving out the other's layer is enough to keep
    // them apart.
    return (fa.mask & fb.layers) && (fb.mask & fa.layers);
}

// --- placing colliders ---

BodyEntry* PhysicsWorld::Impl::nearestBody(const SceneObject& object) const
{
    // The search begins at the object itself. A RigidBody without an entry is not in the physics
    // world and is passed over in favour of one further up.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (RigidBody* body = o->get<RigidBody>(); body && body->entry_)
            return body->entry_;
    return nullptr;
}

const SceneObject* PhysicsWorld::Impl::watchStop(const ColliderEntry& c) const
{
    return isSolidPart(c) ? &objectOf(*c.owner) : nullptr;
}

btTransform PhysicsWorld::Impl::ownTransform(const ColliderEntry& c) const
{
    const Transform& t = objectOf(c).transform();
    const glm::quat rotation = t.rotation();
    // The centre turns with the object: a centre of (1, 0, 0) on an object at (5, 0, 0), turned 90
    // degrees about Y, lands at (5, 0, -1).
    return toBullet(Pose{t.position() + rotation * c.scaled.center, rotation});
}

// The part's pose seen from the body's centre of mass, which is where Bullet puts a body's origin.
// Without rotation, a body at x = 10 with its centre of mass at 1 and a part at x = 12 with its
// centre at 0.5 give 2 + 0.5 - 1 = 1.5. The conjugate serves as the inverse, which holds for unit
// quaternions.
btTransform PhysicsWorld::Impl::childTransform(const ColliderEntry& part, const BodyEntry& body) const
{
    const Pose bodyPose = objectOf(body).transform().pose();
    const Pose partPose = objectOf(part).transform().pose();
    const glm::quat toBody = glm::conjugate(bodyPose.rotation);
    const glm::quat rotation = toBody * partPose.rotation;
    const glm::vec3 position =
        toBody * (partPose.position - bodyPose.position) + rotation * part.scaled.center - body.centerOfMass;
    return toBullet(Pose{position, rotation});
}

void PhysicsWorld::Impl::wakeAround(const btCollisionObject& object)
{
    // Searches the box the broadphase holds for the object, so it must run while the object is in
    // the world; without a proxy it does nothing.
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        WakeBodies wake;
        broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
    }
}

void PhysicsWorld::Impl::buildShape(ColliderEntry& c)
{
    SceneObject& object = objectOf(c);
    // The scale is baked into the shape, so a change of scale needs a new shape. An invalid size
    // is logged but still gets one.
    c.scaled = scaleShape(c.collider->shape(), object.transform().lossyScale());
    if (!c.scaled.valid)
        log.write("physics: a collider on '" + object.name() + "' has a size of zero or less; using a tiny one");
    c.shape = makeShape(c.scaled);
}

void PhysicsWorld::Impl::markForRebuild(BodyEntry* body)
{
    // A body is listed once, so several parts leaving or joining it cost one rebuild.
    if (std::find(bodiesToRebuild.begin(), bodiesToRebuild.end(), body) == bodiesToRebuild.end())
        bodiesToRebuild.push_back(body);
}

// Takes the collider out of wherever it is: its own object, or its body's shape.
void PhysicsWorld::Impl::unplace(ColliderEntry& c)
{
    // Neighbours are woken before the removal, because the box to search is gone afterwards.
    if (c.own && c.own->getBroadphaseHandle()) {
        if (!c.owner)
            wakeAround(*c.own);
        world.removeCollisionObject(c.own.get());
    }
    c.own.reset();
    // Erasing from both lists works even if the collider's trigger flag has changed since it was
    // placed.
    if (BodyEntry* owner = std::exchange(c.owner, nullptr)) {
        std::erase(owner->solidParts, &c);
        std::erase(owner->triggerParts, &c);
        markForRebuild(owner);
    }
}

void PhysicsWorld::Impl::place(ColliderEntry& c, BodyEntry* owner)
{
    c.outside = false;
    c.owner = owner;
    c.layer = Layers::mask(objectOf(c).layer());
    c.listenersSeen = ~0ull;
    const bool trigger = c.collider->isTrigger();
    if (owner) {
        (trigger ? owner->triggerParts : owner->solidParts).push_back(&c);
        markForRebuild(owner);
    }
    if (trigger || !owner) {
        c.own = std::make_unique<btCollisionObject>();
        c.own->setCollisionShape(c.shape.get());
        c.own->setUserIndex(ColliderLink);
        c.own->setUserPointer(&c);
        c.own->setWorldTransform(ownTransform(c));
        c.own->setFriction(std::max(c.collider->friction(), 0.0f));
        c.own->setRestitution(std::clamp(c.collider->bounciness(), 0.0f, 1.0f));
        int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.own->setCollisionFlags(flags);
        // A body's triggers move with it and stay awake so their overlaps
        // are checked even against sleeping and static things. Static ones
        // sleep: Bullet then leaves their boxes alone each step (a city's
        // worth of unchanged boxes), and moving one refreshes its box itself.
        c.own->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        if (!owner || !owner->offBooks)
            addOwnObject(c);
    }
    c.watch.capture(objectOf(c), watchStop(c));
}

void PhysicsWorld::Impl::addOwnObject(ColliderEntry& c)
{
    const int group = c.collider->isTrigger() ? (c.owner ? BodyTrigger : StaticTrigger) : StaticSolid;
    world.addCollisionObject(c.own.get(), group, maskOf(group));
    if (!c.owner)
        wakeAround(*c.own);
}

// Moving to another body, or becoming static, counts as leaving and coming
// back: a new serial ends the old pairs silently.
void PhysicsWorld::Impl::rejoin(ColliderEntry& c, BodyEntry* owner)
{
    unplace(c);
    c.serial = nextSerial++;
    place(c, owner);
}

// The broadphase forms its pairs anew, by the new layer, within this step.
void PhysicsWorld::Impl::takeUpLayer(ColliderEntry& c)
{
    c.layer = Layers::mask(objectOf(c).layer());
    if (c.owner && c.owner->offBooks) {
        gatherLayers(*c.owner);
        return;
    }
    if (c.own) {
        world.refreshBroadphaseProxy(c.own.get());
        if (!c.owner)
            wakeAround(*c.own);
        return;
    }
    BodyEntry& body = *c.owner;
    gatherLayers(body);
    world.refreshBroadphaseProxy(body.body.get());
    body.body->activate();
}

void PhysicsWorld::Impl::moveOwnObject(ColliderEntry& c)
{
    // What rested on or slept in a static collider must notice it went.
    const bool isStatic = !c.owner;
    if (isStatic)
        wakeAround(*c.own);
    c.own->setWorldTransform(ownTransform(c));
    if (c.owner && c.owner->offBooks) {
        c.owner->boundsStale = true;
        return;
    }
    world.updateSingleAabb(c.own.get());
    if (isStatic)
        wakeAround(*c.own);
}

void PhysicsWorld::Impl::movePart(ColliderEntry& c)
{
    BodyEntry& body = *c.owner;
    if (!body.compound)
        return;
    const auto child = std::find(body.solidParts.begin(), body.solidParts.end(), &c) - body.solidParts.begin();
    body.compound->updateChildTransform(int(child), childTransform(c, body));
    body.body->activate();
    body.boundsStale = true;
}

// --- building bodies ---

bool PhysicsWorld::Impl::isBodyItself(const ColliderEntry& part, const BodyEntry& body) const
{
    // True when the part needs no offset from the body's origin. Its shape can then serve without
    // a compound, which also keeps the body eligible for sweeping.
    return &objectOf(part) == &objectOf(body) && part.scaled.center == body.centerOfMass;
}

void PhysicsWorld::Impl::rebuild(BodyEntry& b)
{
    btRigidBody& body = *b.body;
    if (body.isInWorld())
        world.removeRigidBody(&body);
    if (const glm::vec3 wanted = b.rigidBody->settings().centerOfMass; wanted != b.centerOfMass) {
        const Pose pose = objectPose(b, body.getWorldTransform());
        b.centerOfMass = wanted;
        body.setWorldTransform(bodyTransform(b, pose));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &emptyShape;
    if (b.solidParts.size() == 1 && isBodyItself(*b.solidParts.front(), b)) {
        shape = b.solidParts.front()->shape.get();
    } else if (!b.solidParts.empty()) {
        compound = std::make_unique<btCompoundShape>(true, int(b.solidParts.size()));
        for (ColliderEntry* part : b.solidParts)
            compound->addChildShape(childTransform(*part, b), part->shape.get());
        shape = compound.get();
    }
    body.setCollisionShape(shape);
    b.compound = std::move(compound);
    gatherLayers(b);
    // Its parts may have changed, and with them who listens.
    b.listenersSeen = ~0ull;
    for (ColliderEntry* part : b.solidParts)
        part->watch.capture(objectOf(*part), &objectOf(b));

    configure(b);
    b.boundsStale = true;
    if (!b.offBooks)
        addToDynamicsWorld(b);
    body.activate(true);
}

void PhysicsWorld::Impl::addToDynamicsWorld(BodyEntry& b)
{
    const int group = b.rigidBody->settings().kinematic ? KinematicSolid : DynamicSolid;
    world.addRigidBody(b.body.get(), group, b.solidParts.empty() ? 0 : maskOf(group));
}

void PhysicsWorld::Impl::rebuildMarked()
{
    // Rebuilding can not mark more bodies, so the list is stable here.
    for (BodyEntry* b : bodiesToRebuild)
        rebuild(*b);
    bodiesToRebuild.clear();
}

void PhysicsWorld::Impl::configure(BodyEntry& b)
{
    const BodySettings& s = b.rigidBody->settings();
    btRigidBody& body = *b.body;
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (s.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = std::max(s.mass, smallestMass);
        btVector3 inertia(0, 0, 0);
        // A body with no solid collider has nothing to spin; it only carries triggers.
        if (!b.solidParts.empty())
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        if (!s.canSleep)
            body.forceActivationState(DISABLE_DEACTIVATION);
        else if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
    }
    // After setMassProps, which marks massless bodies static.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();

    body.setFlags(s.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(s.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    body.setDamping(dampingFor(s.drag), dampingFor(s.angularDrag));
    auto factor = [](AxisLocks locks) {
        return btVector3(locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f);
    };
    body.setLinearFactor(factor(s.freezePosition));
    body.setAngularFactor(factor(s.freezeRotation));
    body.setRestitution(std::clamp(s.bounciness, 0.0f, 1.0f));
    body.setFriction(std::max(s.friction, 0.0f));

    // Bullet sweeps only bodies with a single convex shape.
    const bool sweep =
        !s.kinematic && s.collisionDetection != CollisionDetection::Discrete && !b.compound && !b.solidParts.empty();
    const float radius = sweep ? b.solidParts.front()->scaled.innerRadius : 0.0f;
    body.setCcdMotionThreshold(radius);
    body.setCcdSweptSphereRadius(radius * sweptSphereShare);
}

// --- the interface of bodies and colliders ---

void PhysicsWorld::addBody(RigidBody& rigidBody)
{
    Impl& w = *impl_;
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.rigidBody = &rigidBody;
    b.body = w.bodyPool.make(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &w.emptyShape));
    b.body->setUserIndex(BodyLink);
    b.body->setUserPointer(&b);
    SceneObject& object = rigidBody.object();
    b.centerOfMass = rigidBody.settings().centerOfMass;
    const btTransform pose = bodyTransform(b, object.transform().pose());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setLinearVelocity(toBullet(rigidBody.velocity_));
    b.body->setAngularVelocity(toBullet(rigidBody.angularVelocity_));
    b.watch.capture(object);
    b.index = w.bodies.size();
    w.bodies.push_back(std::move(entry));
    rigidBody.entry_ = &b;

    // Colliders already in the world that now have this body as the nearest.
    for (Collider* collider : object.getAllInChildren<Collider>())
        if (collider->entry_ && w.nearestBody(collider->object()) == &b)
            w.partsToPlace.push_back(collider->entry_);
    for (ColliderEntry* c : w.partsToPlace)
        w.rejoin(*c, &b);
    w.partsToPlace.clear();
    w.markForRebuild(&b);
    w.rebuildMarked();
    w.reviewAgent(b);
}

void PhysicsWorld::removeBody(RigidBody& rigidBody)
{
    Impl& w = *impl_;
    BodyEntry& b = *std::exchange(rigidBody.entry_, nullptr);
    w.leaveGrid(b);
    w.detachActions(b);
    if (b.body->isInWorld())
        w.world.removeRigidBody(b.body.get());
    std::vector<ColliderEntry*> parts = b.solidParts;
    parts.insert(parts.end(), b.triggerParts.begin(), b.triggerParts.end());
    b.solidParts.clear();
    b.triggerParts.clear();
    for (ColliderEntry* c : parts) {
        c->owner = nullptr;
        w.rejoin(*c, w.nearestBody(c->collider->object()));
    }
    w.rebuildMarked();
    takeOut(w.bodies, b);
}

void PhysicsWorld::dropBody(RigidBody& rigidBody)
{
    Impl& w = *impl_;
    BodyEntry& b = *std::exchange(rigidBody.entry_, nullptr);
    w.leaveGrid(b);
    w.detachActions(b);
    if (b.body->isInWorld())
        w.world.removeRigidBody(b.body.get());
    for (auto* parts : {&b.solidParts, &b.triggerParts})
        for (ColliderEntry* c : *parts) {
            c->owner = nullptr;
            w.unplace(*c);
            c->outside = true;
        }
    b.solidParts.clear();
    b.triggerParts.clear();
    takeOut(w.bodies, b);
}

void PhysicsWorld::applySettings(RigidBody& rigidBody)
{
    BodyEntry& b = *rigidBody.entry_;
    // Switching between kinematic and dynamic changes the body's filter group;
    // moving the centre of mass moves every part.
    if (b.body->isKinematicObject() != rigidBody.settings().kinematic ||
        b.centerOfMass != rigidBody.settings().centerOfMass)
        impl_->rebuild(b);
    else
        impl_->configure(b);
    b.body->activate(true);
    impl_->reviewAgent(b);
}

glm::vec3 PhysicsWorld::velocity(const RigidBody& rigidBody) const
{
    const BodyEntry& b = *rigidBody.entry_;
    return b.offBooks ? impl_->agentVelocity(b, false) : toGlm(b.body->getLinearVelocity());
}

void PhysicsWorld::setVelocity(RigidBody& rigidBody, glm::vec3 velocity)
{
    btRigidBody& body = *rigidBody.entry_->body;
    if (body.isKinematicObject())
        return;
    // The factor drops locked axes: with Y frozen, (1, 2, 3) becomes (1, 0, 3).
    body.setLinearVelocity(toBullet(velocity) * body.getLinearFactor());
    body.activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(const RigidBody& rigidBody) const
{
    const BodyEntry& b = *rigidBody.entry_;
    return b.offBooks ? impl_->agentVelocity(b, true) : toGlm(b.body->getAngularVelocity());
}

void PhysicsWorld::setAngularVelocity(RigidBody& rigidBody, glm::vec3 velocity)
{
    btRigidBody& body = *rigidBody.entry_->body;
    if (body.isKinematicObject())
        return;
    body.setAngularVelocity(toBullet(velocity) * body.getAngularFactor());
    body.activate(true);
}

void PhysicsWorld::addForce(RigidBody& rigidBody, glm::vec3 force, ForceMode mode)
{
    btRigidBody& body = *rigidBody.entry_->body;
    if (body.isKinematicObject())
        return;
    const btVector3 f = scaledForMode(body, force, mode);
    // An impulse changes the velocity at once, while a force is gathered and acts over the
    // simulation step.
    if (isImpulse(mode))
        body.applyCentralImpulse(f);
    else
        body.applyCentralForce(f);
    body.activate(true);
}

void PhysicsWorld::addForceAtPosition(RigidBody& rigidBody, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode)
{
    btRigidBody& body = *rigidBody.entry_->body;
    if (body.isKinematicObject())
        return;
    const btVector3 f = scaledForMode(body, force, mode);
    // Measured from the centre of mass in world axes; a force whose line passes through that
    // centre causes no spin.
    const btVector3 arm = toBullet(worldPoint) - body.getCenterOfMassPosition();
    if (isImpulse(mode))
        body.applyImpulse(f, arm);
    else
        body.applyForce(f, arm);
    body.activate(true);
}

bool PhysicsWorld::sleeping(const RigidBody& rigidBody) const
{
    // A body that only wants to deactivate is still awake and does not count.
    return rigidBody.entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(RigidBody& rigidBody) { rigidBody.entry_->body->activate(true); }

bool PhysicsWorld::offBooks(const RigidBody& rigidBody) const { return rigidBody.entry_->offBooks; }

void PhysicsWorld::addCollider(Collider& collider)
{
    Impl& w = *impl_;
    auto entry = std::make_unique<ColliderEntry>();
    ColliderEntry& c = *entry;
    c.collider = &collider;
    c.serial = w.nextSerial++;
    c.index = w.colliders.size();
    w.colliders.push_back(std::move(entry));
    collider.entry_ = &c;
    w.buildShape(c);
    // The shape has to be built first, since placing and rebuilding hand it to Bullet.
    w.place(c, w.nearestBody(collider.object()));
    w.rebuildMarked();
}

void PhysicsWorld::removeCollider(Collider& collider)
{
    Impl& w = *impl_;
    ColliderEntry& c = *std::exchange(collider.entry_, nullptr);
    w.unplace(c);
    // The old compound may still refer to the shape, so the body is rebuilt before the shape is
    // released.
    w.rebuildMarked();
    c.alive = false;
    c.owner = nullptr;
    c.shape.reset();
    // The entry moves to `departed` with `alive` cleared instead of being destroyed here, so
    // pointers to it stay valid while that list holds it.
    w.departed.push_back(takeOut(w.colliders, c));
}

void PhysicsWorld::rebuildCollider(Collider& collider)
{
    Impl& w = *impl_;
    ColliderEntry& c = *collider.entry_;
    // A collider marked outside has no owner to return to, so the nearest body is looked up.
    // Otherwise the owner is read now, because unplace clears it. The serial stays the same,
    // unlike in rejoin.
    BodyEntry* owner = c.outside ? w.nearestBody(collider.object()) : c.owner;
    w.unplace(c);
    // The old shape stays alive until the body no longer refers to it.
    std::unique_ptr<btCollisionShape> oldShape = std::move(c.shape);
    w.buildShape(c);
    w.place(c, owner);
    w.rebuildMarked();
}

RigidBody* PhysicsWorld::attachedBody(const Collider& collider) const
{
    // Null for a static collider and for one left outside by dropBody.
    const BodyEntry* owner = collider.entry_->owner;
    return owner ? owner->rigidBody : nullptr;
}

} // namespace dt
