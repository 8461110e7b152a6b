// A crowd on open ground: the runtime against the same workload written on
// plain Bullet, in one program so both meet the same machine load.

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

constexpr int agentLayer = 8;
constexpr float agentRadius = 0.4f;
// Height of the straight part only. With a 0.4 cap at each end the capsule is 1.8 tall, so a
// centre at y = 0.9 puts its foot exactly on the ground at y = 0.
constexpr float agentCylinder = 1.0f;
constexpr float agentMass = 70.0f;
constexpr float linearDamping = 0.1f;
constexpr float walkSpeed = 4.0f;
constexpr float circleRadius = 30.0f;
constexpr float circlePeriod = 20.0f;
// Spreads the targets round the circle: agent 100 aims 70 degrees ahead of agent 0. With 2000
// agents the targets wrap nearly four times, so many agents head for nearby points and jostle.
constexpr float phaseStepDegrees = 0.7f;
constexpr int triggerCount = 200;
constexpr float triggerRadius = 2.0f;
constexpr float frameSeconds = 1.0f / 60.0f;
constexpr int warmUpFrames = 120;
constexpr int timedFrames = 1200;
// Must divide timedFrames evenly, because the timed loop advances in whole turns while the
// averages divide by timedFrames.
constexpr int framesPerTurn = 100;

glm::vec2 startOf(int i, int count)
{
    // Smallest square grid that holds everyone, 2 m apart and roughly centred. For 100 agents the
    // side is 10: agent 0 starts at (-10, -10) and agent 99 at (8, 8). The spacing exceeds the 0.8
    // m capsule width, so nobody starts overlapping.
    const int side = int(std::ceil(std::sqrt(float(count))));
    return {2.0f * float(i % side - side / 2), 2.0f * float(i / side - side / 2)};
}

// Horizontal velocity toward agent i's point on the turning circle at `time`.
glm::vec2 steer(int i, glm::vec2 position, double time)
{
    // The target covers about 9.4 m/s (a 30 m circle in 20 s), faster than the 4 m/s walk, so
    // agents cannot keep pace with it and keep changing direction.
    const float angle = glm::two_pi<float>() * float(time / circlePeriod) + glm::radians(phaseStepDegrees * float(i));
    const glm::vec2 target = circleRadius * glm::vec2(std::cos(angle), std::sin(angle));
    const glm::vec2 toward = target - position;
    const float length = glm::length(toward);
    // Scales to walking speed whatever the distance; an agent practically on its target stops
    // instead of dividing by a length near zero.
    return length > 1e-4f ? toward * (walkSpeed / length) : glm::vec2(0.0f);
}

glm::vec3 triggerPosition(int k, float ringRadius)
{
    // On the 30 m ring neighbouring zones are about 0.94 m apart, on the 12.73 m ring about 0.4 m.
    // With a 2 m radius they overlap heavily, so one agent can be inside many zones at once.
    const float angle = glm::two_pi<float>() * float(k) / triggerCount;
    return {ringRadius * std::cos(angle), 1.0f, ringRadius * std::sin(angle)};
}

// --- the workload on the runtime ---

struct Steering : dt::Component {
    int index = 0;
    dt::RigidBody* body = nullptr;
    void onPhysicsStep() override
    {
        const glm::vec3 p = transform().position();
        const glm::vec2 v = steer(index, {p.x, p.z}, gameClock().time());
        body->setVelocity({v.x, body->velocity().y, v.y});
    }
};

// Light per-frame logic, one per agent. The player pointer is read without a check, so it must be
// set before the first frame.
struct PlayerDistance : dt::Component {
    const dt::SceneObject* player = nullptr;
    float distance = 0.0f;
    void onFrame() override { distance = glm::distance(transform().position(), player->transform().position()); }
};

struct ZoneCounter : dt::Component {
    int enters = 0;
    int exits = 0;
    void onTriggerEnter(dt::Collider&) override { ++enters; }
    void onTriggerExit(dt::Collider&) override { ++exits; }
};

class RuntimeCrowd {
public:
    RuntimeCrowd(int agents, float ringRadius)
    {
        dt::World& world = engine_.world();
        dt::SceneObject& ground = world.create("Ground");
        // The box is 1 high, so a centre at -0.5 puts its top face at y = 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.add<dt::Collider>(dt::boxShape({400, 1, 400}));
        dt::SceneObject& player = world.create("Player");

        dt::BodySettings settings;
        settings.mass = agentMass;
        settings.freezeRotation = {true, true, true};
        // -ln(0.9) is about 0.105, the exponential decay rate that leaves 90% of the speed after
        // one second.
        settings.drag = -std::log(1.0f - linearDamping); // Bullet's damping of 0.1
        settings.canSleep = false;
        for (int i = 0; i < agents; ++i) {
            dt::SceneObject& agent = world.create("Agent");
            agent.setLayer(agentLayer);
            const glm::vec2 start = startOf(i, agents);
            agent.transform().setPosition({start.x, 0.9f, start.y});
            auto& body = agent.add<dt::RigidBody>(settings);
            // This shape takes the full height, caps included, whereas btCapsuleShape below takes
            // the cylinder part alone; both come to 1.8.
            agent.add<dt::Collider>(dt::capsuleShape(agentRadius, agentCylinder + 2 * agentRadius));
            auto& steering = agent.add<Steering>();
            steering.index = i;
            steering.body = &body;
            agent.add<PlayerDistance>().player = &player;
        }
        for (int k = 0; k < triggerCount; ++k) {
            dt::SceneObject& zone = world.create("Zone");
            zone.transform().setPosition(triggerPosition(k, ringRadius));
            auto& collider = zone.add<dt::Collider>(dt::sphereShape(triggerRadius));
            collider.setTrigger(true);
            // Zones react to the agents' layer alone, matching the triggerGroup and agentGroup
            // filter on the Bullet side.
            collider.setCollisionMask(dt::Layers::mask(agentLayer));
            zones_.push_back(&zone.add<ZoneCounter>());
        }
    }

    void frame() { engine_.frame(frameSeconds); }

    int enters() const
    {
        int n = 0;
        for (const ZoneCounter* z : zones_)
            n += z->enters;
        return n;
    }

private:
    dt::Engine engine_;
    // Borrowed pointers to components living in engine_'s world, kept so the totals can be summed
    // without a search.
    std::vector<ZoneCounter*> zones_;
};

// --- the same on plain Bullet, configured as the runtime configures it ---

class BulletCrowd {
public:
    BulletCrowd(int agents, float ringRadius)
    {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        broadphase_.m_prediction = dt::PhysicsWorld::broadphasePrediction;
        world_.getSolverInfo().m_leastSquaresResidualThreshold = 1e-5f;

        ground_.setCollisionShape(&groundShape_);
        ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground_.forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&ground_, groundGroup, agentGroup);

        btVector3 inertia;
        capsule_.calculateLocalInertia(agentMass, inertia);
        for (int i = 0; i < agents; ++i) {
            const glm::vec2 start = startOf(i, agents);
            btRigidBody::btRigidBodyConstructionInfo info(agentMass, nullptr, &capsule_, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(start.x, 0.9f, start.y));
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(0);
            body->setDamping(linearDamping, 1.0f - std::exp(-0.05f));
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setUserIndex(i);
            world_.addRigidBody(body.get(), agentGroup, groundGroup | agentGroup | triggerGroup);
            agents_.push_back(std::move(body));
        }
        distances_.resize(agents_.size());
        for (int k = 0; k < triggerCount; ++k) {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&triggerShape_);
            const glm::vec3 p = triggerPosition(k, ringRadius);
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            zone->forceActivationState(ISLAND_SLEEPING);
            zone->setUserIndex(k);
            world_.addCollisionObject(zone.get(), triggerGroup, agentGroup);
            zones_.push_back(std::move(zone));
        }
    }

    void frame()
    {
        time_ += frameSeconds;
        accumulator_ += frameSeconds;
        // The tolerance runs a step that float rounding left a hair short. At 0.99995 of a step it
        // still runs, leaving the accumulator slightly negative, and the next frame makes that up.
        while (accumulator_ >= dt::Clock::physicsStep * 0.9999f) {
            accumulator_ -= dt::Clock::physicsStep;
            for (std::size_t i = 0; i < agents_.size(); ++i) {
                btRigidBody& body = *agents_[i];
                const btVector3& p = body.getWorldTransform().getOrigin();
                const glm::vec2 v = steer(int(i), {p.x(), p.z()}, time_);
                body.setLinearVelocity(btVector3(v.x, body.getLinearVelocity().y(), v.y));
            }
            // Zero substeps makes Bullet advance once by exactly the given time, leaving the
            // splitting of frame time to the accumulator here. Overlaps are counted straight
            // after, while the manifolds describe this step.
            world_.stepSimulation(dt::Clock::physicsStep, 0);
            countOverlaps();
        }
        // Counterpart of PlayerDistance, once per frame and not per step, with the origin as the
        // player's position.
        for (std::size_t i = 0; i < agents_.size(); ++i)
            distances_[i] = agents_[i]->getWorldTransform().getOrigin().length();
    }

    int enters() const { return enters_; }

private:
    static constexpr int agentGroup = 1;
    static constexpr int triggerGroup = 2;
    static constexpr int groundGroup = 4;

    // Derives enter and exit events by comparing the touching pairs of this step with those of the
    // step before, since plain Bullet reports contacts and not transitions.
    void countOverlaps()
    {
        current_.clear();
        btDispatcher& dispatcher = *world_.getDispatcher();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject* a = manifold.getBody0();
            const btCollisionObject* b = manifold.getBody1();
            if (!(a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
                !(b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                continue;
            // A manifold can hold points whose surfaces are still apart, so only a negative
            // distance counts as overlap. One such point is enough for the pair.
            for (int k = 0; k < manifold.getNumContacts(); ++k)
                if (manifold.getContactPoint(k).getDistance() < 0) {
                    const bool zoneFirst = a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
                    const auto zone = std::uint64_t((zoneFirst ? a : b)->getUserIndex());
                    const auto agent = std::uint64_t((zoneFirst ? b : a)->getUserIndex());
                    // Zone in the high 32 bits, agent in the low: zone 3 with agent 5 gives 3 *
                    // 2^32 + 5, unique for each pair.
                    current_.insert(zone << 32 | agent);
                    break;
                }
        }
        for (std::uint64_t pair : current_)
            enters_ += previous_.count(pair) == 0;
        for (std::uint64_t pair : previous_)
            exits_ += current_.count(pair) == 0;
        // This step's pairs become the reference for the next; the old set is cleared on the next
        // call.
        std::swap(previous_, current_);
    }

    // Filled in a lambda called on the spot, because the pool sizes must be set before the
    // configuration is constructed.
    btDefaultCollisionConfiguration configuration_{[] {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        return info;
    }()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape groundShape_{btVector3(200, 0.5f, 200)};
    btCapsuleShape capsule_{agentRadius, agentCylinder};
    btSphereShape triggerShape_{triggerRadius};
    btCollisionObject ground_;
    std::vector<std::unique_ptr<btRigidBody>> agents_;
    std::vector<std::unique_ptr<btCollisionObject>> zones_;
    std::vector<float> distances_;
    std::unordered_set<std::uint64_t> previous_;
    std::unordered_set<std::uint64_t> current_;
    int enters_ = 0;
    int exits_ = 0;
    double time_ = 0.0;
    float accumulator_ = 0.0f;
};

// Returns the total milliseconds for the given number of frames, not the mean. Works for either
// crowd, as both offer frame().
template <class Crowd>
double timedFramesOf(Crowd& crowd, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        crowd.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Args: agents, ring radius in hundredths of a metre. The two crowds take
// turns every 100 frames so that both see the same load on a shared machine.
void BM_Crowd(benchmark::State& state)
{
    const int agents = int(state.range(0));
    const float ringRadius = float(state.range(1)) / 100.0f;
    for (auto _ : state) {
        BulletCrowd bullet(agents, ringRadius);
        RuntimeCrowd runtime(agents, ringRadius);
        // Two seconds of game time to get the crowds moving, with the timing discarded. Zone
        // entries made here still count in the totals reported below.
        timedFramesOf(bullet, warmUpFrames);
        timedFramesOf(runtime, warmUpFrames);
        double bulletMs = 0.0;
        double runtimeMs = 0.0;
        for (int done = 0; done < timedFrames; done += framesPerTurn) {
            bulletMs += timedFramesOf(bullet, framesPerTurn);
            runtimeMs += timedFramesOf(runtime, framesPerTurn);
        }
        // Mean milliseconds per frame. These counters are the figures to compare, as the
        // benchmark's own time also covers building and warming up both crowds.
        state.counters["bullet_ms"] = bulletMs / timedFrames;
        state.counters["runtime_ms"] = runtimeMs / timedFrames;
        state.counters["ratio"] = runtimeMs / bulletMs;
        // For example, 1200 ms over 1200 frames with 100 agents is 10 microseconds per agent per
        // frame.
        state.counters["runtime_us_per_agent"] = 1000.0 * runtimeMs / timedFrames / agents;
        // Entry totals for both sides show whether the two simulations did comparable trigger
        // work.
        state.counters["bullet_enters"] = bullet.enters();
        state.counters["runtime_enters"] = runtime.enters();
    }
}
// Six cases: three crowd sizes on a 30 m and a 12.73 m ring. One iteration is enough, as it
// already averages 1200 frames per crowd.
BENCHMARK(BM_Crowd)
    ->ArgsProduct({{100, 500, 2000}, {3000, 1273}})
    ->ArgNames({"agents", "ring_cm"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
