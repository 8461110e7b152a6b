#include "platform/physics/physics_world.h"

#include "platform/physics/bullet_bridge.h"

#include "platform/dispatch.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_pairs.h"
#include "platform/physics/placement_watch.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "platform/world.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace dt {

namespace {

btVector3 toBullet(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}

glm::vec3 toGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

btTransform toBullet(const Pose& pose)
{
    const glm::quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(pose.position));
}

Pose toPose(const btTransform& t)
{
    const btQuaternion q = t.getRotation();
    return {toGlm(t.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}

// Collision filter groups. Which pairs the broadphase forms follows from the
// masks below: contacts need a dynamic body, trigger reports need a body on
// at least one side, and static things never pair with each other.
enum Group : int {
    DynamicSolid = 1 << 0,
    KinematicSolid = 1 << 1,
    StaticSolid = 1 << 2,
    BodyTrigger = 1 << 3,
    StaticTrigger = 1 << 4,
};
constexpr int anyTrigger = BodyTrigger | StaticTrigger;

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

// What a Bullet object's user pointer points at.
enum LinkKind : int { ColliderLink = 1, BodyLink = 2 };

constexpr float smallestMass = 0.0001f;
// Rays and sweeps need finite ends; nothing in a level is farther than this.
constexpr float farthestQuery = 100000.0f;
// A swept sphere a little smaller than the collider, so grazing contacts do not stop a body.
constexpr float sweptSphereShare = 0.8f;
constexpr float largestBoxMargin = 0.04f;

// Bullet keeps (1 - damping) of the velocity per second.
float dampingFor(float drag)
{
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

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

// Bullet's speculative contacts brake a fast body one step before its contact
// shows, which would hide the impact speed from onCollisionEnter. The swept
// sphere clamp in integrateTransforms is what keeps fast bodies from tunnelling.
class SweptContactWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override {}
};

} // namespace

// An action a platform package steps with the world while its body is in it.
struct AttachedAction {
    btActionInterface* action = nullptr;
    std::function<void()> detached;
};

struct PhysicsWorld::BodyEntry {
    RigidBody* rigidBody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound; // null when the body is its single collider
    std::vector<ColliderEntry*> solidParts;    // in compound child order
    std::vector<ColliderEntry*> triggerParts;
    PlacementWatch watch;
    glm::vec3 velocityBefore{0.0f};
    bool wasAwake = true;
    // The centre of mass the Bullet body is built around, from the object's origin.
    glm::vec3 centerOfMass{0.0f};
    std::vector<AttachedAction> actions;
    std::size_t index = 0;
};

struct PhysicsWorld::ColliderEntry {
    Collider* collider = nullptr;
    std::uint32_t serial = 0;
    bool alive = true;
    // Dropped with a destroyed body; back in the world when its shape is set again.
    bool outside = false;
    BodyEntry* owner = nullptr;
    ScaledShape scaled;
    std::unique_ptr<btCollisionShape> shape;
    // Static solids and triggers are objects of their own; a body's solid
    // parts live in the body's shape.
    std::unique_ptr<btCollisionObject> own;
    // Up to the root for own objects, up to the owner's object for parts.
    PlacementWatch watch;
    std::size_t index = 0;
};

namespace {

using BodyEntry = PhysicsWorld::BodyEntry;

// The Bullet body sits at the centre of mass; the object at its own origin.
btTransform bodyTransform(const BodyEntry& b, const Pose& objectPose)
{
    return toBullet(Pose{objectPose.position + objectPose.rotation * b.centerOfMass, objectPose.rotation});
}

Pose objectPose(const BodyEntry& b, const btTransform& bodyTransform)
{
    Pose pose = toPose(bodyTransform);
    pose.position -= pose.rotation * b.centerOfMass;
    return pose;
}

using ColliderEntry = PhysicsWorld::ColliderEntry;

const BodyEntry* bodyOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == BodyLink)
        return static_cast<const BodyEntry*>(object->getUserPointer());
    return static_cast<const ColliderEntry*>(object->getUserPointer())->owner;
}

// The collider behind a contact point or ray hit; `child` picks the part of a compound body.
ColliderEntry* colliderAt(const btCollisionObject* object, int child)
{
    if (object->getUserIndex() == ColliderLink)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    if (body->solidParts.empty())
        return nullptr;
    if (body->compound && child >= 0 && std::size_t(child) < body->solidParts.size())
        return body->solidParts[std::size_t(child)];
    return body->solidParts.front();
}

bool onLayers(const ColliderEntry& c, std::uint32_t layerMask)
{
    return (Layers::mask(c.collider->object().layer()) & layerMask) != 0;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        // A body's own triggers never report the body.
        const BodyEntry* bodyA = bodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        const BodyEntry* bodyB = bodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
        return !bodyA || bodyA != bodyB;
    }
};

struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override
    {
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body && !body->isStaticOrKinematicObject())
            body->activate();
        return true;
    }
};

struct ClosestHit : btCollisionWorld::RayResultCallback {
    std::uint32_t layerMask = Layers::everything;
    bool hitTriggers = false;
    const btCollisionObject* ignore = nullptr; // with every part of its body
    ColliderEntry* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (ignore) {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const BodyEntry* body = bodyOf(object);
            if (object == ignore || (body && body == bodyOf(ignore)))
                return false;
        }
        return hitTriggers || !(proxy->m_collisionFilterGroup & anyTrigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override
    {
        const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* c = colliderAt(hit.m_collisionObject, child);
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
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return hitTriggers || !(proxy->m_collisionFilterGroup & anyTrigger);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override
    {
        const bool probeIsA = a->getCollisionObject() == probe;
        ColliderEntry* c = colliderAt(probeIsA ? b->getCollisionObject() : a->getCollisionObject(),
                                      probeIsA ? indexB : indexA);
        if (c && point.getDistance() <= 0 && onLayers(*c, layerMask))
            found.push_back(c);
        return 0;
    }
};

bool bySerial(const ColliderEntry* a, const ColliderEntry* b)
{
    return a->serial < b->serial;
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Log& log) : log(log)
    {
        // Bullet leaves its exact sphere-box test off and runs the general
        // convex one, several times slower for the game's commonest pair.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        dispatcher.registerClosestPointsCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        world.setGravity(toBullet(PhysicsWorld::gravity()));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders sleep and are only touched when code moves them.
        world.setForceUpdateAllAabbs(false);
        // Stop solving once the impulses have settled: resting crates agree
        // within a few passes and hard cases still get all of them.
        world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-5f;
    }

    ~Impl()
    {
        for (auto& b : bodies) {
            detachActions(*b);
            world.removeRigidBody(b->body.get());
            b->rigidBody->entry_ = nullptr;
        }
        for (auto& c : colliders) {
            if (c->own && c->own->getBroadphaseHandle())
                world.removeCollisionObject(c->own.get());
            c->collider->entry_ = nullptr;
        }
    }

    static btDefaultCollisionConstructionInfo poolSizes()
    {
        // Enough contact pairs for a busy street without falling back to the heap mid-step.
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        return info;
    }

    Log& log;
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    SweptContactWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    // Colliders that left since the last step; last step's pairs may still name them.
    std::vector<std::unique_ptr<ColliderEntry>> departed;
    std::uint32_t nextSerial = 1;

    std::vector<BodyEntry*> bodiesToRebuild;
    std::vector<ColliderEntry*> partsToPlace;
    std::vector<ContactPair> previousContacts;
    std::vector<ContactPair> currentContacts;
    std::vector<ContactEvent> events;

    // --- actions of platform packages ---

    void detachActions(BodyEntry& b)
    {
        std::vector<AttachedAction> actions = std::move(b.actions);
        b.actions.clear();
        for (AttachedAction& a : actions)
            world.removeAction(a.action);
        for (AttachedAction& a : actions)
            if (a.detached)
                a.detached();
    }

    // --- placing colliders ---

    BodyEntry* nearestBody(const SceneObject& object) const
    {
        for (const SceneObject* o = &object; o; o = o->parent())
            if (RigidBody* body = o->get<RigidBody>(); body && body->entry_)
                return body->entry_;
        return nullptr;
    }

    static SceneObject& objectOf(const BodyEntry& b) { return b.rigidBody->object(); }
    static SceneObject& objectOf(const ColliderEntry& c) { return c.collider->object(); }

    static bool isSolidPart(const ColliderEntry& c) { return c.owner && !c.own; }

    const SceneObject* watchStop(const ColliderEntry& c) const
    {
        return isSolidPart(c) ? &objectOf(*c.owner) : nullptr;
    }

    btTransform ownTransform(const ColliderEntry& c) const
    {
        const Transform& t = objectOf(c).transform();
        const glm::quat rotation = t.rotation();
        return toBullet(Pose{t.position() + rotation * c.scaled.center, rotation});
    }

    btTransform childTransform(const ColliderEntry& part, const BodyEntry& body) const
    {
        const Pose bodyPose = objectOf(body).transform().pose();
        const Pose partPose = objectOf(part).transform().pose();
        const glm::quat toBody = glm::conjugate(bodyPose.rotation);
        const glm::quat rotation = toBody * partPose.rotation;
        const glm::vec3 position =
            toBody * (partPose.position - bodyPose.position) + rotation * part.scaled.center - body.centerOfMass;
        return toBullet(Pose{position, rotation});
    }

    void wakeAround(const btCollisionObject& object)
    {
        if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
            WakeBodies wake;
            broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
        }
    }

    void buildShape(ColliderEntry& c)
    {
        SceneObject& object = objectOf(c);
        c.scaled = scaleShape(c.collider->shape(), object.transform().lossyScale());
        if (!c.scaled.valid)
            log.write("physics: a collider on '" + object.name() + "' has a size of zero or less; using a tiny one");
        c.shape = makeShape(c.scaled);
    }

    void markForRebuild(BodyEntry* body)
    {
        if (std::find(bodiesToRebuild.begin(), bodiesToRebuild.end(), body) == bodiesToRebuild.end())
            bodiesToRebuild.push_back(body);
    }

    // Takes the collider out of wherever it is: its own object, or its body's shape.
    void unplace(ColliderEntry& c)
    {
        if (c.own && c.own->getBroadphaseHandle()) {
            if (!c.owner)
                wakeAround(*c.own);
            world.removeCollisionObject(c.own.get());
        }
        c.own.reset();
        if (BodyEntry* owner = std::exchange(c.owner, nullptr)) {
            std::erase(owner->solidParts, &c);
            std::erase(owner->triggerParts, &c);
            markForRebuild(owner);
        }
    }

    void place(ColliderEntry& c, BodyEntry* owner)
    {
        c.outside = false;
        c.owner = owner;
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
            int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            if (trigger)
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            c.own->setCollisionFlags(flags);
            // A body's triggers move with it and stay awake so their overlaps
            // are checked even against sleeping and static things. Static ones
            // sleep and are touched only when code moves them: a sleeping pair
            // keeps its last contacts, which still hold.
            c.own->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            const int group = trigger ? (owner ? BodyTrigger : StaticTrigger) : StaticSolid;
            world.addCollisionObject(c.own.get(), group, maskOf(group));
            if (!owner)
                wakeAround(*c.own);
        }
        c.watch.capture(objectOf(c), watchStop(c));
    }

    // Moving to another body, or becoming static, counts as leaving and coming
    // back: a new serial ends the old pairs silently.
    void rejoin(ColliderEntry& c, BodyEntry* owner)
    {
        unplace(c);
        c.serial = nextSerial++;
        place(c, owner);
    }

    void moveOwnObject(ColliderEntry& c)
    {
        // What rested on or slept in a static collider must notice it went.
        const bool isStatic = !c.owner;
        if (isStatic)
            wakeAround(*c.own);
        c.own->setWorldTransform(ownTransform(c));
        world.updateSingleAabb(c.own.get());
        if (isStatic)
            wakeAround(*c.own);
    }

    void movePart(ColliderEntry& c)
    {
        BodyEntry& body = *c.owner;
        if (!body.compound)
            return;
        const auto child = std::find(body.solidParts.begin(), body.solidParts.end(), &c) - body.solidParts.begin();
        body.compound->updateChildTransform(int(child), childTransform(c, body));
        body.body->activate();
    }

    // --- building bodies ---

    bool isBodyItself(const ColliderEntry& part, const BodyEntry& body) const
    {
        return &objectOf(part) == &objectOf(body) && part.scaled.center == body.centerOfMass;
    }

    void rebuild(BodyEntry& b)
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
        for (ColliderEntry* part : b.solidParts)
            part->watch.capture(objectOf(*part), &objectOf(b));

        configure(b);
        const int group = b.rigidBody->settings().kinematic ? KinematicSolid : DynamicSolid;
        world.addRigidBody(&body, group, b.solidParts.empty() ? 0 : maskOf(group));
        body.activate(true);
    }

    void rebuildMarked()
    {
        // Rebuilding can not mark more bodies, so the list is stable here.
        for (BodyEntry* b : bodiesToRebuild)
            rebuild(*b);
        bodiesToRebuild.clear();
    }

    void configure(BodyEntry& b)
    {
        const BodySettings& s = b.rigidBody->settings();
        btRigidBody& body = *b.body;
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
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

        body.setFlags(s.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(s.useGravity ? world.getGravity() : btVector3(0, 0, 0));
        body.setDamping(dampingFor(s.drag), dampingFor(s.angularDrag));
        auto factor = [](AxisLocks locks) {
            return btVector3(locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f);
        };
        body.setLinearFactor(factor(s.freezePosition));
        body.setAngularFactor(factor(s.freezeRotation));
        body.setRestitution(std::clamp(s.bounciness, 0.0f, 1.0f));

        // Bullet sweeps only bodies with a single convex shape.
        const bool sweep = !s.kinematic && s.collisionDetection != CollisionDetection::Discrete && !b.compound &&
                           !b.solidParts.empty();
        const float radius = sweep ? b.solidParts.front()->scaled.innerRadius : 0.0f;
        body.setCcdMotionThreshold(radius);
        body.setCcdSweptSphereRadius(radius * sweptSphereShare);
    }

    // --- stepping ---

    void takeUpMoves()
    {
        for (auto& entry : colliders) {
            ColliderEntry& c = *entry;
            if (c.outside)
                continue;
            const SceneObject& object = objectOf(c);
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
            if (b.watch.check(object) != PlacementWatch::Change::None) {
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

    void writeBack()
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

    static glm::vec3 velocityOf(const ColliderEntry& c)
    {
        return c.owner ? c.owner->velocityBefore : glm::vec3(0.0f);
    }

    void collectContacts()
    {
        currentContacts.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            if (manifold.getNumContacts() == 0)
                continue;
            const std::size_t firstOfManifold = currentContacts.size();
            for (int k = 0; k < manifold.getNumContacts(); ++k) {
                const btManifoldPoint& point = manifold.getContactPoint(k);
                ColliderEntry* a = colliderAt(manifold.getBody0(), point.m_index0);
                ColliderEntry* b = colliderAt(manifold.getBody1(), point.m_index1);
                if (!a || !b)
                    continue;
                const bool trigger = a->collider->isTrigger() || b->collider->isTrigger();
                // Triggers count real overlap only; kept points near the surface would report exits late.
                if (trigger && point.getDistance() >= 0)
                    continue;
                const bool swapped = b->serial < a->serial;
                if (swapped)
                    std::swap(a, b);
                const std::uint64_t key = contactKey(a->serial, b->serial);
                auto same = std::find_if(currentContacts.begin() + std::ptrdiff_t(firstOfManifold), currentContacts.end(),
                                         [key](const ContactPair& p) { return p.key == key; });
                if (same != currentContacts.end() && same->depth <= point.getDistance())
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
                if (same != currentContacts.end())
                    *same = pair;
                else
                    currentContacts.push_back(pair);
            }
        }
    }

    static bool reportable(const ColliderEntry& c)
    {
        return c.alive && !c.collider->destroyed() && !objectOf(c).destroyed();
    }

    // Sends one side its callbacks: on the collider's own object and, if
    // different, on the object of the body it belongs to.
    template <class Send>
    static void deliverTo(const ColliderEntry& self, Send&& send)
    {
        SceneObject& own = objectOf(self);
        SceneObject* bodyObject = self.owner ? &objectOf(*self.owner) : nullptr;
        World& world = own.world();
        world.forEachLiveComponent(own, send);
        if (bodyObject && bodyObject != &own && reportable(self))
            world.forEachLiveComponent(*bodyObject, send);
    }

    static void deliverSide(const ContactEvent& event, const ColliderEntry& self, const ColliderEntry& other, float sign)
    {
        Collider& otherCollider = *other.collider;
        switch (event.change) {
        case ContactChange::TriggerEnter:
            deliverTo(self, [&](Component& c) { Dispatch::triggerEnter(c, otherCollider); });
            break;
        case ContactChange::TriggerStay:
            deliverTo(self, [&](Component& c) { Dispatch::triggerStay(c, otherCollider); });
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

    void report()
    {
        events.clear();
        // A pair ends silently when either side left, or rejoined under a new serial.
        diffContacts(previousContacts, currentContacts, events, [](const ContactPair& p) {
            return reportable(*p.first) && reportable(*p.second) && contactKey(p.first->serial, p.second->serial) == p.key;
        });
        std::swap(previousContacts, currentContacts);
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

    // --- bookkeeping ---

    template <class Entry>
    static std::unique_ptr<Entry> takeOut(std::vector<std::unique_ptr<Entry>>& list, Entry& entry)
    {
        std::unique_ptr<Entry> taken = std::move(list[entry.index]);
        if (entry.index + 1 != list.size()) {
            list[entry.index] = std::move(list.back());
            list[entry.index]->index = entry.index;
        }
        list.pop_back();
        return taken;
    }
};

namespace {
// The bouncier of two bodies decides how they part; Bullet would multiply.
btScalar bouncierOf(const btCollisionObject* a, const btCollisionObject* b)
{
    return std::max(a->getRestitution(), b->getRestitution());
}
} // namespace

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
    impl_->world.stepSimulation(seconds, 0);
    impl_->writeBack();
    impl_->collectContacts();
    impl_->report();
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
    impl_->world.rayTest(from, to, closest);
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

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                                   bool hitTriggers) const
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
    impl_->world.contactTest(&probe, touching);

    std::sort(touching.found.begin(), touching.found.end(), bySerial);
    touching.found.erase(std::unique(touching.found.begin(), touching.found.end()), touching.found.end());
    result.reserve(touching.found.size());
    for (ColliderEntry* c : touching.found)
        result.push_back(c->collider);
    return result;
}

std::size_t PhysicsWorld::bodyCount() const
{
    return impl_->bodies.size();
}

std::size_t PhysicsWorld::colliderCount() const
{
    return impl_->colliders.size();
}

void PhysicsWorld::addBody(RigidBody& rigidBody)
{
    Impl& w = *impl_;
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.rigidBody = &rigidBody;
    b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &w.emptyShape));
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
}

void PhysicsWorld::removeBody(RigidBody& rigidBody)
{
    Impl& w = *impl_;
    BodyEntry& b = *std::exchange(rigidBody.entry_, nullptr);
    w.detachActions(b);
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
    Impl::takeOut(w.bodies, b);
}

void PhysicsWorld::dropBody(RigidBody& rigidBody)
{
    Impl& w = *impl_;
    BodyEntry& b = *std::exchange(rigidBody.entry_, nullptr);
    w.detachActions(b);
    w.world.removeRigidBody(b.body.get());
    for (auto* parts : {&b.solidParts, &b.triggerParts})
        for (ColliderEntry* c : *parts) {
            c->owner = nullptr;
            w.unplace(*c);
            c->outside = true;
        }
    b.solidParts.clear();
    b.triggerParts.clear();
    Impl::takeOut(w.bodies, b);
}

void PhysicsWorld::applySettings(RigidBody& rigidBody)
{
    BodyEntry& b = *rigidBody.entry_;
    // Switching between kinematic and dynamic changes the body's filter group;
    // moving the centre of mass moves every part.
    if (b.body->isKinematicObject() != rigidBody.settings().kinematic || b.centerOfMass != rigidBody.settings().centerOfMass)
        impl_->rebuild(b);
    else
        impl_->configure(b);
    b.body->activate(true);
}

glm::vec3 PhysicsWorld::velocity(const RigidBody& rigidBody) const
{
    return toGlm(rigidBody.entry_->body->getLinearVelocity());
}

void PhysicsWorld::setVelocity(RigidBody& rigidBody, glm::vec3 velocity)
{
    btRigidBody& body = *rigidBody.entry_->body;
    if (body.isKinematicObject())
        return;
    body.setLinearVelocity(toBullet(velocity) * body.getLinearFactor());
    body.activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(const RigidBody& rigidBody) const
{
    return toGlm(rigidBody.entry_->body->getAngularVelocity());
}

void PhysicsWorld::setAngularVelocity(RigidBody& rigidBody, glm::vec3 velocity)
{
    btRigidBody& body = *rigidBody.entry_->body;
    if (body.isKinematicObject())
        return;
    body.setAngularVelocity(toBullet(velocity) * body.getAngularFactor());
    body.activate(true);
}

namespace {

// Force and Impulse take the vector as given; Acceleration and VelocityChange scale it by the mass.
btVector3 scaledForMode(const btRigidBody& body, glm::vec3 force, ForceMode mode)
{
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    return toBullet(force) * (massFree ? 1.0f / body.getInvMass() : 1.0f);
}

bool isImpulse(ForceMode mode)
{
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

} // namespace

void PhysicsWorld::addForce(RigidBody& rigidBody, glm::vec3 force, ForceMode mode)
{
    btRigidBody& body = *rigidBody.entry_->body;
    if (body.isKinematicObject())
        return;
    const btVector3 f = scaledForMode(body, force, mode);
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
    const btVector3 arm = toBullet(worldPoint) - body.getCenterOfMassPosition();
    if (isImpulse(mode))
        body.applyImpulse(f, arm);
    else
        body.applyForce(f, arm);
    body.activate(true);
}

bool PhysicsWorld::sleeping(const RigidBody& rigidBody) const
{
    return rigidBody.entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(RigidBody& rigidBody)
{
    rigidBody.entry_->body->activate(true);
}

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
    w.place(c, w.nearestBody(collider.object()));
    w.rebuildMarked();
}

void PhysicsWorld::removeCollider(Collider& collider)
{
    Impl& w = *impl_;
    ColliderEntry& c = *std::exchange(collider.entry_, nullptr);
    w.unplace(c);
    w.rebuildMarked();
    c.alive = false;
    c.owner = nullptr;
    c.shape.reset();
    w.departed.push_back(Impl::takeOut(w.colliders, c));
}

void PhysicsWorld::rebuildCollider(Collider& collider)
{
    Impl& w = *impl_;
    ColliderEntry& c = *collider.entry_;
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
    const BodyEntry* owner = collider.entry_->owner;
    return owner ? owner->rigidBody : nullptr;
}

// --- the bridge for platform packages ---

struct BulletAccess {
    static PhysicsWorld::Impl& impl(PhysicsWorld& physics) { return *physics.impl_; }
    static BodyEntry* entry(RigidBody& body) { return body.entry_; }
    static btDiscreteDynamicsWorld& worldOf(RigidBody& body) { return body.physics_->impl_->world; }
};

namespace bullet {

btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& physics)
{
    return BulletAccess::impl(physics).world;
}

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
    ClosestHit closest;
    closest.layerMask = layerMask;
    closest.ignore = ignore;
    BulletAccess::impl(physics).world.rayTest(from, to, closest);
    if (!closest.collider)
        return std::nullopt;
    RayHit hit;
    hit.object = closest.m_collisionObject;
    hit.fraction = closest.m_closestHitFraction;
    hit.point = from.lerp(to, hit.fraction);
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
    return const_cast<btCollisionObject*>(hit->object);
}

} // namespace bullet
} // namespace dt
