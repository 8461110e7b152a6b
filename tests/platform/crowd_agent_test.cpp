#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dt {
namespace {

using Journal = std::vector<std::string>;

class ContactLog : public Component {
public:
    explicit ContactLog(Journal& journal) : journal_(journal) {}

protected:
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override
    {
        note(fmt::format("collision at {:.2f} m/s", glm::length(c.relativeVelocity)).c_str(), *c.collider);
    }

private:
    void note(const char* what, Collider& other)
    {
        journal_.push_back(
            fmt::format("{} {}: {} {}", gameClock().frameCount(), object().name(), what, other.object().name()));
    }
    Journal& journal_;
};

// A street of walkers: each a kinematic capsule with a trigger box round it,
// moved by code along x. Run once with them as crowd agents and once as plain
// kinematic bodies, everything the world reports must agree.
class Street {
public:
    explicit Street(bool agents, int walkers = 6)
    {
        SceneObject& ground = world.create("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.add<Collider>(boxShape({200, 1, 200}));
        for (int i = 0; i < walkers; ++i) {
            SceneObject& w = world.create(fmt::format("Walker{}", i));
            w.transform().setPosition({-20.0f + 7.0f * float(i), 0, 2.0f * float(i % 3)});
            BodySettings s;
            s.kinematic = true;
            s.crowdAgent = agents;
            w.add<RigidBody>(s);
            w.add<Collider>(capsuleShape(0.35f, 1.8f, Axis::Y, {0, 0.9f, 0}));
            SceneObject& volume = world.create("Volume", &w);
            volume.add<Collider>(boxShape({1, 1.8f, 1}, {0, 0.9f, 0})).setTrigger(true);
            w.add<ContactLog>(journal);
            this->walkers.push_back(&w);
        }
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            for (SceneObject* w : walkers)
                w->transform().translate({0.04f, 0, 0}, Space::World);
            engine.frame(Clock::physicsStep);
        }
    }

    // What the queries answer at a few places along the street, as names.
    std::string survey()
    {
        std::string out;
        auto names = [](const std::vector<Collider*>& found) {
            std::string s;
            for (const Collider* c : found)
                s += c->object().name() + ",";
            return s;
        };
        for (float x = -24.0f; x <= 30.0f; x += 1.5f) {
            const glm::vec3 at{x, 1.0f, 0.5f};
            out += names(physics.overlapSphere(at, 1.0f)) + "/";
            out += names(physics.overlapSphereOfBodies(at, 1.0f)) + "/";
            out += names(physics.overlapSphere(at, 1.0f, Layers::everything, true)) + "/";
            // Slanting across the street both ways.
            for (bool triggers : {false, true})
                for (const Ray& ray : {Ray{{x, 1.0f, -10.0f}, {0.1f, 0, 1}}, Ray{{x, 1.0f, 20.0f}, {-0.3f, 0, -1}}})
                    if (auto hit = physics.raycast(ray, 30.0f, Layers::everything, triggers))
                        out += fmt::format("{}@{:.3f}/", hit->object->name(), hit->distance);
        }
        // Along the street, from beyond its end.
        if (auto hit = physics.raycast({{60, 1.0f, 0}, {-1, 0, 0}}, 200.0f))
            out += fmt::format("{}@{:.3f}", hit->object->name(), hit->distance);
        return out;
    }

    Engine engine{};
    World& world = engine.world();
    PhysicsWorld& physics = engine.physics();
    Journal journal;
    std::vector<SceneObject*> walkers;
};

// What one run of a street reported: query answers every 20 steps, the
// callbacks, where everyone ended and whether walkers were off the books.
struct StreetRun {
    std::vector<std::string> surveys;
    Journal journal;
    std::vector<glm::vec3> ends;
    std::vector<bool> offBooks;
    glm::vec3 firstVelocity{0.0f};
};

StreetRun walk(bool agents, void (*bring)(Street&) = nullptr)
{
    Street s(agents);
    StreetRun run;
    s.step(80);
    run.surveys.push_back(s.survey());
    for (const SceneObject* w : s.walkers)
        run.offBooks.push_back(w->get<RigidBody>()->offBooks());
    run.firstVelocity = s.walkers[0]->get<RigidBody>()->velocity();
    if (bring)
        bring(s);
    for (int round = 0; round < 8; ++round) {
        s.step(20);
        run.surveys.push_back(s.survey());
    }
    run.journal = s.journal;
    for (const auto& o : s.world.objects())
        run.ends.push_back(o->transform().position());
    return run;
}

TEST(CrowdAgentTest, AgentsAloneGoOffTheBooksAndQueriesFindThemAsBefore)
{
    const StreetRun agents = walk(true);
    const StreetRun plain = walk(false);
    EXPECT_EQ(agents.surveys, plain.surveys);
    EXPECT_EQ(agents.offBooks, std::vector<bool>(agents.offBooks.size(), true));
    EXPECT_EQ(plain.offBooks, std::vector<bool>(plain.offBooks.size(), false));
    // Off the books a walker still reads the speed it is moved at.
    EXPECT_NEAR(agents.firstVelocity.x, 0.04f / Clock::physicsStep, 1e-3f);
    EXPECT_EQ(agents.journal, plain.journal);
}

// What comes near a walker off the books brings it back to Bullet in time for
// the same contacts and overlaps as a walker that never left.
struct EngagementCase {
    const char* name;
    void (*bring)(Street&);
    const char* reported; // a callback that must come
};

class CrowdEngagementTest : public ::testing::TestWithParam<EngagementCase> {};

TEST_P(CrowdEngagementTest, ReportsWhatAPlainBodyWould)
{
    const StreetRun agents = walk(true, GetParam().bring);
    const StreetRun plain = walk(false, GetParam().bring);
    EXPECT_EQ(agents.journal, plain.journal);
    EXPECT_TRUE(std::any_of(agents.journal.begin(), agents.journal.end(), [](const std::string& line) {
        return line.find(GetParam().reported) != std::string::npos;
    })) << GetParam().reported;
    EXPECT_EQ(agents.surveys, plain.surveys);
    EXPECT_EQ(agents.ends, plain.ends);
}

void rollABall(Street& s)
{
    // Across the path of the third walker, fast.
    SceneObject& ball = s.world.create("Ball");
    ball.transform().setPosition({-1.6f, 0.5f, 12.0f});
    ball.add<RigidBody>().setVelocity({0, 0, -12.0f});
    ball.add<Collider>(sphereShape(0.5f));
    ball.add<ContactLog>(s.journal);
}

void standAZone(Street& s)
{
    SceneObject& zone = s.world.create("Zone");
    zone.transform().setPosition({4.0f, 1.0f, 0.0f});
    zone.add<Collider>(boxShape({2, 2, 2})).setTrigger(true);
    zone.add<ContactLog>(s.journal);
}

void carryATriggerOnABody(Street& s)
{
    SceneObject& cart = s.world.create("Cart");
    cart.transform().setPosition({10.0f, 1.0f, 0.0f});
    BodySettings settings;
    settings.kinematic = true;
    cart.add<RigidBody>(settings);
    cart.add<Collider>(sphereShape(1.0f)).setTrigger(true);
    cart.add<ContactLog>(s.journal);
}

INSTANTIATE_TEST_SUITE_P(Engagers, CrowdEngagementTest,
                         ::testing::Values(EngagementCase{"ABallRollingIntoOne", rollABall, "Walker2: collision"},
                                           EngagementCase{"AStaticZoneOnTheWay", standAZone, "Zone: enter Walker"},
                                           EngagementCase{"ATriggerOnAnotherBody", carryATriggerOnABody,
                                                          "Cart: enter Walker"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrowdAgentTest, TurningDynamicBringsItBackAtOnceAndKinematicAgainLetsItGo)
{
    Street s(true, 1);
    s.step(80);
    RigidBody& body = *s.walkers[0]->get<RigidBody>();
    ASSERT_TRUE(body.offBooks());
    body.setKinematic(false);
    EXPECT_FALSE(body.offBooks());
    // Taken over, it falls onto the ground like any body.
    s.engine.frame(Clock::physicsStep);
    EXPECT_FALSE(body.offBooks());
    body.setKinematic(true);
    body.setCrowdAgent(false);
    s.step(80);
    EXPECT_FALSE(body.offBooks());
    body.setCrowdAgent(true);
    s.step(80);
    EXPECT_TRUE(body.offBooks());
}

TEST(CrowdAgentTest, BackOnTheBooksBetweenStepsItKeepsItsPace)
{
    Street s(true, 1);
    s.step(80);
    RigidBody& body = *s.walkers[0]->get<RigidBody>();
    ASSERT_TRUE(body.offBooks());
    const float pace = 0.04f / Clock::physicsStep;
    EXPECT_NEAR(body.velocity().x, pace, 1e-3f);
    body.setCrowdAgent(false);
    EXPECT_FALSE(body.offBooks());
    EXPECT_NEAR(body.velocity().x, pace, 1e-3f);
    s.step(1);
    EXPECT_NEAR(body.velocity().x, pace, 1e-3f);
}

TEST(CrowdAgentTest, LeavingTheWorldOffTheBooksIsSilentAndComingBackFindsItAgain)
{
    Street s(true, 1);
    s.step(80);
    SceneObject& walker = *s.walkers[0];
    ASSERT_TRUE(walker.get<RigidBody>()->offBooks());
    const glm::vec3 chest = walker.transform().position() + glm::vec3(0, 1, 0);
    walker.setActive(false);
    EXPECT_TRUE(s.physics.overlapSphere(chest, 0.5f).empty());
    walker.setActive(true);
    EXPECT_EQ(s.physics.overlapSphere(chest, 0.5f).size(), 1u);
    s.step(80);
    EXPECT_TRUE(walker.get<RigidBody>()->offBooks());
    s.world.destroy(walker);
    s.walkers.clear();
    s.step(2);
    EXPECT_EQ(s.physics.overlapSphere(glm::vec3(0, 1, 0), 100.0f).size(), 1u);
}

} // namespace
} // namespace dt
