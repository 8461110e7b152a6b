#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace dt {
namespace {

// --- which classes count as listening ---

struct Silent : Component {
    void onFrame() override {}
};
struct PublicListener : Component {
    void onCollisionEnter(const Collision&) override {}
};
// A virtual override is called whatever its access, so a protected handler has to be reported just
// like a public one.
class ProtectedListener : public Component {
protected:
    void onCollisionEnter(const Collision&) override {}
};
// Declares no collision handler of its own; the one from ProtectedListener must still show in this
// class's table.
struct InheritsListening : ProtectedListener {
    void onFrame() override {}
};
class PrivateListener : public Component {
    void onCollisionEnter(const Collision&) override {}
};
// Overrides nothing, but a final class can not be derived from, and its table is expected to
// report each step as handled.
struct FinalSilent final : Component {};

TEST(CollisionListenerTest, AClassListensWhenItOrABaseHandlesCollisionEnter)
{
    EXPECT_FALSE(operationTableOf<Silent>().handledSteps().collisionEnter);
    EXPECT_FALSE(operationTableOf<Collider>().handledSteps().collisionEnter);
    EXPECT_FALSE(operationTableOf<RigidBody>().handledSteps().collisionEnter);
    EXPECT_TRUE(operationTableOf<PublicListener>().handledSteps().collisionEnter);
    EXPECT_TRUE(operationTableOf<ProtectedListener>().handledSteps().collisionEnter);
    EXPECT_TRUE(operationTableOf<InheritsListening>().handledSteps().collisionEnter);
    // What can not be looked into is taken to listen, so no report is lost.
    EXPECT_TRUE(operationTableOf<PrivateListener>().handledSteps().collisionEnter);
    EXPECT_TRUE(operationTableOf<FinalSilent>().handledSteps().collisionEnter);
}

struct Steps {
    bool physicsStep, frame, lateFrame, triggerStay, collisionEnter;
};

// Copies the flags into a plain struct, so that the expected row and the actual one can be written
// and compared in the same order.
Steps stepsOf(const OperationTable& table)
{
    const HandledSteps& s = table.handledSteps();
    return {s.physicsStep, s.frame, s.lateFrame, s.triggerStay, s.collisionEnter};
}

struct LateOnly : Component {
    int lateFrames = 0;
    void onLateFrame() override { ++lateFrames; }
};
struct Lingering : Component {
    void onTriggerStay(Collider&) override {}
};
class PhysicsOnlyBase : public Component {
public:
    int physicsSteps = 0;

protected:
    void onPhysicsStep() override { ++physicsSteps; }
};
// Empty on purpose: its one handled step comes from the base, where the override is protected.
struct FromPhysicsOnly : PhysicsOnlyBase {};

// The runtime walks only the components whose class has something to do in a step.
TEST(StepProbeTest, AClassGetsTheStepsItOrABaseOverrides)
{
    const auto expect = [](const OperationTable& table, Steps wanted) {
        const Steps got = stepsOf(table);
        EXPECT_EQ(got.physicsStep, wanted.physicsStep) << table.className();
        EXPECT_EQ(got.frame, wanted.frame) << table.className();
        EXPECT_EQ(got.lateFrame, wanted.lateFrame) << table.className();
        EXPECT_EQ(got.triggerStay, wanted.triggerStay) << table.className();
        EXPECT_EQ(got.collisionEnter, wanted.collisionEnter) << table.className();
    };
    expect(operationTableOf<Silent>(), {false, true, false, false, false});
    expect(operationTableOf<LateOnly>(), {false, false, true, false, false});
    expect(operationTableOf<FromPhysicsOnly>(), {true, false, false, false, false});
    expect(operationTableOf<Lingering>(), {false, false, false, true, false});
    expect(operationTableOf<FinalSilent>(), {true, true, true, true, true});

    Engine engine;
    SceneObject& o = engine.world().create("Stepper");
    LateOnly& late = o.add<LateOnly>();
    FromPhysicsOnly& physics = o.add<FromPhysicsOnly>();
    test::playFrames(engine, 3, Clock::physicsStep);
    EXPECT_EQ(late.lateFrames, 3);
    // Started after the first frame's physics.
    EXPECT_EQ(physics.physicsSteps, 2);
}

// --- listeners wherever the callbacks go ---

struct Hits : Component {
    int count = 0;
    void onCollisionEnter(const Collision&) override { ++count; }
};

// The ball's collider sits on the body's own object for Ground and BallBody, and on a child of it
// for the other two.
enum class Where { Ground, BallBody, ColliderUnderBody, BodyAboveCollider };

struct ListenerCase {
    const char* name;
    Where where;
    // GoogleTest finds this through argument-dependent lookup and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const ListenerCase& c, std::ostream* out) { *out << c.name; }
};

class ListenerPlacementTest : public ::testing::TestWithParam<ListenerCase> {};

// Only pairs with a listener are reported, so the listener must be found on
// every object the callbacks reach: the collider's own and its body's.
TEST_P(ListenerPlacementTest, ALandingReachesTheOnlyListener)
{
    Engine engine;
    World& world = engine.world();
    SceneObject& ground = world.create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.add<Collider>(boxShape({20, 1, 20}));
    SceneObject& ball = world.create("Ball");
    ball.transform().setPosition({0, 2, 0});
    ball.add<RigidBody>();
    const bool onChild = GetParam().where == Where::ColliderUnderBody || GetParam().where == Where::BodyAboveCollider;
    SceneObject& shape = onChild ? world.create("Shape", &ball) : ball;
    shape.add<Collider>(sphereShape(0.5f));

    Hits& hits = [&]() -> Hits& {
        switch (GetParam().where) {
        case Where::Ground:
            return ground.add<Hits>();
        case Where::ColliderUnderBody:
            return shape.add<Hits>();
        case Where::BallBody:
        case Where::BodyAboveCollider:
            break;
        }
        return ball.add<Hits>();
    }();
    test::playFrames(engine, 100, Clock::physicsStep);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(hits.count, 1);
}

INSTANTIATE_TEST_SUITE_P(PhysicsContacts, ListenerPlacementTest,
                         ::testing::Values(ListenerCase{"OnTheStaticGround", Where::Ground},
                                           ListenerCase{"OnTheBall", Where::BallBody},
                                           ListenerCase{"OnTheColliderUnderTheBody", Where::ColliderUnderBody},
                                           ListenerCase{"OnTheBodyAboveTheCollider", Where::BodyAboveCollider}),
                         [](const auto& info) { return std::string(info.param.name); });

// Who listens is remembered per body and collider until components change.
TEST(CollisionListenerTest, AListenerAddedLaterHearsTheNextLanding)
{
    Engine engine;
    World& world = engine.world();
    SceneObject& ground = world.create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.add<Collider>(boxShape({20, 1, 20}));
    auto drop = [&](const char* name, float x) {
        SceneObject& ball = world.create(name);
        ball.transform().setPosition({x, 1, 0});
        ball.add<RigidBody>();
        ball.add<Collider>(sphereShape(0.5f));
    };
    drop("First", 0);
    test::playFrames(engine, 50, Clock::physicsStep);

    Hits& hits = ground.add<Hits>();
    drop("Second", 5);
    test::playFrames(engine, 50, Clock::physicsStep);
    EXPECT_EQ(hits.count, 1);
}

} // namespace
} // namespace dt
