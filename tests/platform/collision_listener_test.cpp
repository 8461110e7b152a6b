#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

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
class ProtectedListener : public Component {
protected:
    void onCollisionEnter(const Collision&) override {}
};
struct InheritsListening : ProtectedListener {
    void onFrame() override {}
};
class PrivateListener : public Component {
    void onCollisionEnter(const Collision&) override {}
};
struct FinalSilent final : Component {};

TEST(CollisionListenerTest, AClassListensWhenItOrABaseHandlesCollisionEnter)
{
    EXPECT_FALSE(operationTableOf<Silent>().handlesCollisionEnter());
    EXPECT_FALSE(operationTableOf<Collider>().handlesCollisionEnter());
    EXPECT_FALSE(operationTableOf<RigidBody>().handlesCollisionEnter());
    EXPECT_TRUE(operationTableOf<PublicListener>().handlesCollisionEnter());
    EXPECT_TRUE(operationTableOf<ProtectedListener>().handlesCollisionEnter());
    EXPECT_TRUE(operationTableOf<InheritsListening>().handlesCollisionEnter());
    // What can not be looked into is taken to listen, so no report is lost.
    EXPECT_TRUE(operationTableOf<PrivateListener>().handlesCollisionEnter());
    EXPECT_TRUE(operationTableOf<FinalSilent>().handlesCollisionEnter());
}

// --- listeners wherever the callbacks go ---

struct Hits : Component {
    int count = 0;
    void onCollisionEnter(const Collision&) override { ++count; }
};

enum class Where { Ground, BallBody, ColliderUnderBody, BodyAboveCollider };

struct ListenerCase {
    const char* name;
    Where where;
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
    for (int i = 0; i < 100; ++i)
        engine.frame(Clock::physicsStep);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(hits.count, 1);
}

INSTANTIATE_TEST_SUITE_P(PhysicsContacts, ListenerPlacementTest,
                         ::testing::Values(ListenerCase{"OnTheStaticGround", Where::Ground},
                                           ListenerCase{"OnTheBall", Where::BallBody},
                                           ListenerCase{"OnTheColliderUnderTheBody", Where::ColliderUnderBody},
                                           ListenerCase{"OnTheBodyAboveTheCollider", Where::BodyAboveCollider}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dt
