#pragma once

// What the files of the physics world share: the entries behind bodies and
// colliders and the world's state. Other layers' include trees leave out this
// folder (cmake/layers.cmake).

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/internal/agent_grid.h"
#include "platform/physics/internal/body_pool.h"
#include "platform/physics/internal/contact_pairs.h"
#include "platform/physics/internal/placement_watch.h"
#include "platform/physics/internal/trigger_box_overlap.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace dt {

class Log;

// Collision filter groups. Which pairs the broadphase forms follows from the
// masks of maskOf: contacts need a dynamic body, trigger reports need a body
// on at least one side, and static things never pair with each other.
enum Group : int {
    DynamicSolid = 1 << 0,
    KinematicSolid = 1 << 1,
    StaticSolid = 1 << 2,
    BodyTrigger = 1 << 3,
    StaticTrigger = 1 << 4,
};
constexpr int anyTrigger = BodyTrigger | StaticTrigger;
int maskOf(int group);

// What a Bullet object's user pointer points at.
enum LinkKind : int { ColliderLink = 1, BodyLink = 2 };

// An action a platform package steps with the world while its body is in it.
struct AttachedAction {
    btActionInterface* action = nullptr;
    std::function<void()> detached;
};

struct PhysicsWorld::BodyEntry {
    RigidBody* rigidBody = nullptr;
    BodyPool::Body body;
    std::unique_ptr<btCompoundShape> compound; // null when the body is its single collider
    std::vector<ColliderEntry*> solidParts; // in compound child order
    std::vector<ColliderEntry*> triggerParts;
    PlacementWatch watch;
    glm::vec3 velocityBefore{0.0f};
    bool wasAwake = true;
    // The centre of mass the Bullet body is built around, from the object's origin.
    glm::vec3 centerOfMass{0.0f};
    std::vector<AttachedAction> actions;
    // Whether a component on the body's object or its parts' handles
    // collision enter, as of the world's component changes count `listenersSeen`.
    bool listened = false;
    std::uint64_t listenersSeen = ~0ull;
    // Those of its solid parts together.
    std::uint32_t layers = 0;
    std::uint32_t collisionMask = 0;
    std::size_t index = 0;

    // A crowd agent (crowd_agents.cpp): in the agent grid while it may go off
    // Bullet's books, and off them (its body and triggers out of the dynamics
    // world) while nothing that could meet it is near.
    bool inGrid = false;
    bool offBooks = false;
    bool boundsStale = true;
    bool engaged = false;
    float unengagedFor = 0.0f;
    // Its solid shape and triggers together, and its solid shape alone, as of the last step.
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    glm::vec3 solidMin{0.0f};
    glm::vec3 solidMax{0.0f};
    GridPlace gridPlace;
    std::uint32_t gridVisit = 0;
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
    // The object's layer as a bit, when last looked at.
    std::uint32_t layer = 0;
    // As for bodies, for a static collider's object.
    bool listened = false;
    std::uint64_t listenersSeen = ~0ull;
    std::size_t index = 0;
};

using BodyEntry = PhysicsWorld::BodyEntry;
using ColliderEntry = PhysicsWorld::ColliderEntry;

inline SceneObject& objectOf(const BodyEntry& b) { return b.rigidBody->object(); }

inline SceneObject& objectOf(const ColliderEntry& c) { return c.collider->object(); }

// The Bullet body sits at the centre of mass; the object at its own origin.
inline btTransform bodyTransform(const BodyEntry& b, const Pose& objectPose)
{
    return toBullet(Pose{objectPose.position + objectPose.rotation * b.centerOfMass, objectPose.rotation});
}

inline Pose objectPose(const BodyEntry& b, const btTransform& bodyTransform)
{
    Pose pose = toPose(bodyTransform);
    pose.position -= pose.rotation * b.centerOfMass;
    return pose;
}

inline const BodyEntry* bodyOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == BodyLink)
        return static_cast<const BodyEntry*>(object->getUserPointer());
    return static_cast<const ColliderEntry*>(object->getUserPointer())->owner;
}

// The collider behind a contact point or ray hit; `child` picks the part of a compound body.
ColliderEntry* colliderAt(const btCollisionObject* object, int child);

// Whether the layers of two Bullet objects let them meet, each by its own mask.
bool layersMeet(const btCollisionObject* a, const btCollisionObject* b);

// Which pairs the broadphase keeps.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's speculative contacts brake a fast body one step before its contact
// shows, which would hide the impact speed from onCollisionEnter. The swept
// sphere clamp in integrateTransforms is what keeps fast bodies from tunnelling.
class SweptContactWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override {}
};

// The closest hit of a ray, with the collider behind it.
struct RayResult {
    ColliderEntry* collider = nullptr;
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0}; // not normalised; zero when Bullet gave none
};

struct PhysicsWorld::Impl {
    explicit Impl(Log& log);
    ~Impl();

    Log& log;
    btDefaultCollisionConfiguration configuration;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    BoxPairCreateFunc boxPair;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    SweptContactWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;

    // Before the bodies: it outlives them.
    BodyPool bodyPool;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    // Colliders that left since the last step; last step's pairs may still name them.
    std::vector<std::unique_ptr<ColliderEntry>> departed;
    std::uint32_t nextSerial = 1;

    std::vector<BodyEntry*> bodiesToRebuild;
    std::vector<ColliderEntry*> partsToPlace;
    std::vector<ContactPair> previousContacts;
    PairIndex previousIndex;
    std::vector<ContactPair> currentContacts;
    PairIndex currentIndex;
    std::vector<ContactEvent> events;

    static bool isSolidPart(const ColliderEntry& c) { return c.owner && !c.own; }

    // Actions of platform packages (bullet_bridge.cpp).
    void detachActions(BodyEntry& b);

    // Placing colliders and building bodies (bodies.cpp).
    BodyEntry* nearestBody(const SceneObject& object) const;
    const SceneObject* watchStop(const ColliderEntry& c) const;
    btTransform ownTransform(const ColliderEntry& c) const;
    btTransform childTransform(const ColliderEntry& part, const BodyEntry& body) const;
    void wakeAround(const btCollisionObject& object);
    void buildShape(ColliderEntry& c);
    void markForRebuild(BodyEntry* body);
    void unplace(ColliderEntry& c);
    void place(ColliderEntry& c, BodyEntry* owner);
    void rejoin(ColliderEntry& c, BodyEntry* owner);
    void moveOwnObject(ColliderEntry& c);
    void movePart(ColliderEntry& c);
    bool isBodyItself(const ColliderEntry& part, const BodyEntry& body) const;
    void rebuild(BodyEntry& b);
    void rebuildMarked();
    void configure(BodyEntry& b);
    void addToDynamicsWorld(BodyEntry& b);
    void addOwnObject(ColliderEntry& c);
    void takeUpLayer(ColliderEntry& c);

    // Crowd agents kept off Bullet's books (crowd_agents.cpp).
    AgentGrid<BodyEntry> agentGrid;
    std::vector<BodyEntry*> gridMembers;
    // What could meet an agent this step: bodies that are no agents, and triggers
    // that are no agent's. Gathered while taking up moves.
    std::vector<const BodyEntry*> engagingBodies;
    std::vector<const ColliderEntry*> engagingTriggers;
    float lastStep = 0.0f;
    static bool mayGoOffBooks(const BodyEntry& b);
    void reviewAgent(BodyEntry& b);
    void leaveGrid(BodyEntry& b);
    void putOnBooks(BodyEntry& b, bool movesTakenUp = false);
    void takeOffBooks(BodyEntry& b);
    void settleAgents(float seconds);
    void refreshBounds(BodyEntry& b);
    glm::vec3 agentVelocity(const BodyEntry& b, bool angular) const;

    // Stepping (physics_world.cpp).
    void takeUpMoves();
    void writeBack();

    // Contacts and triggers (contacts.cpp).
    static glm::vec3 velocityOf(const ColliderEntry& c);
    void collectContacts();
    void report();

    // Queries (queries.cpp).
    RayResult castRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers,
                      const btCollisionObject* ignore) const;
    std::vector<Collider*> overlap(glm::vec3 center, float radius, std::uint32_t layerMask, bool hitTriggers,
                                   bool bodiesOnly);
};

} // namespace dt
