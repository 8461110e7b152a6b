#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace dt {
namespace {

constexpr int carLayer = 8;
constexpr int groundLayer = 9;
constexpr int debrisLayer = 10;

std::uint32_t allBut(int layer) { return ~Layers::mask(layer); }

// Counts what a trigger zone sees.
struct ZoneCount : Component {
    int enters = 0;
    int exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
};

class PhysicsFilterTest : public ::testing::Test {
public:
    void seconds(float s) { test::runFor(engine, s, Clock::physicsStep); }

    SceneObject& place(const std::string& name, glm::vec3 position, int layer = 0)
    {
        // Position and layer are set before the caller adds components, so a collider starts out
        // in the right spot and on the right layer.
        SceneObject& o = world.create(name);
        o.transform().setPosition(position);
        o.setLayer(layer);
        return o;
    }

    // A 400 x 400 floor whose top is at y = 0.
    Collider& ground(int layer = 0)
    {
        return place("Ground", {0, -0.5f, 0}, layer).add<Collider>(boxShape({400, 1, 400}));
    }

    SceneObject& ball(const std::string& name, glm::vec3 position, int layer, BodySettings settings = {})
    {
        // With a radius of 0.5 the ball rests on ground() with its centre at y = 0.5, the height
        // several tests compare with.
        SceneObject& o = place(name, position, layer);
        o.add<RigidBody>(settings);
        o.add<Collider>(sphereShape(0.5f));
        return o;
    }

    static glm::vec3 position(SceneObject& o) { return o.transform().position(); }

    Engine engine{};
    // Both references are taken from engine, which therefore has to stay declared above them.
    World& world = engine.world();
    PhysicsWorld& physics = engine.physics();
};

// --- layers and masks ---

struct MaskCase {
    const char* name;
    std::uint32_t ballMask;
    std::uint32_t groundMask;
    // True when ballMask admits groundLayer and groundMask admits carLayer. One refusal is enough
    // to part them, while refusing a third layer, as BothRefuseOthers does with debrisLayer,
    // changes nothing.
    bool meet;
    // GoogleTest finds this by name and prints the case with it; without it a failure would show
    // the struct's raw bytes.
    friend void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }
};

class LayerMaskTest : public PhysicsFilterTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMaskTest, BallMeetsTheGroundOnlyWhenEachMaskAdmitsTheOther)
{
    ground(groundLayer).setCollisionMask(GetParam().groundMask);
    SceneObject& b = ball("Ball", {0, 2, 0}, carLayer);
    b.get<Collider>()->setCollisionMask(GetParam().ballMask);
    // Free fall for 1.5 s covers about 11 m, so a ball that misses the floor is near y = -9 by
    // now, well below the -5 limit.
    seconds(1.5f);
    if (GetParam().meet)
        EXPECT_NEAR(position(b).y, 0.5f, 0.02f);
    else
        EXPECT_LT(position(b).y, -5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsLayers, LayerMaskTest,
    ::testing::Values(MaskCase{"BothAdmitEverything", Layers::everything, Layers::everything, true},
                      MaskCase{"BallRefusesGround", allBut(groundLayer), Layers::everything, false},
                      MaskCase{"GroundRefusesBall", Layers::everything, allBut(carLayer), false},
                      MaskCase{"BothRefuseOthers", allBut(debrisLayer), allBut(debrisLayer), true},
                      MaskCase{"EachAdmitsOnlyTheOther", Layers::mask(groundLayer), Layers::mask(carLayer), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFilterTest, BodiesOnLayersThatDoNotMeetPassThroughEachOther)
{
    BodySettings drifting;
    drifting.useGravity = false;
    for (const bool meet : {true, false}) {
        SceneObject& car = ball("Car", {-3, 1, 0}, carLayer, drifting);
        SceneObject& debris = ball("Debris", {3, 1, 0}, debrisLayer, drifting);
        // One side's refusal is enough: the debris keeps a mask that still admits the car.
        if (!meet)
            car.get<Collider>()->setCollisionMask(allBut(debrisLayer));
        car.get<RigidBody>()->setVelocity({4, 0, 0});
        debris.get<RigidBody>()->setVelocity({-4, 0, 0});
        seconds(1.5f);
        if (meet) {
            EXPECT_LT(position(car).x, position(debris).x) << "they bounce apart";
        } else {
            // At 4 m/s for 1.5 s each ball covers 6 m, so unhindered they have swapped their
            // starting places at -3 and 3.
            EXPECT_NEAR(position(car).x, 3.0f, 0.05f);
            EXPECT_NEAR(position(debris).x, -3.0f, 0.05f);
        }
        world.destroy(car);
        world.destroy(debris);
        // Runs the frame in which the destroyed pair leaves the world, so that the next round's
        // balls do not start among the old ones.
        seconds(0.02f);
    }
}

TEST_F(PhysicsFilterTest, TriggerWithAMaskIgnoresWhatItMasksOut)
{
    SceneObject& zone = place("Zone", {0, 1, 0});
    zone.add<Collider>(boxShape({4, 2, 4})).setTrigger(true);
    zone.get<Collider>()->setCollisionMask(Layers::mask(carLayer));
    ZoneCount& count = zone.add<ZoneCount>();
    BodySettings floating;
    floating.useGravity = false;
    SceneObject& car = ball("Car", {-5, 1, 0}, carLayer, floating);
    SceneObject& debris = ball("Debris", {-5, 1, 3}, debrisLayer, floating);
    car.get<RigidBody>()->setVelocity({5, 0, 0});
    debris.get<RigidBody>()->setVelocity({5, 0, 0});
    seconds(3.0f);
    // The zone spans x from -2 to 2. The car, of radius 0.5, starts at -5 and moves at 5 m/s, so
    // it touches the zone from about 0.5 s to 1.5 s: one enter and one exit.
    EXPECT_EQ(count.enters, 1);
    EXPECT_EQ(count.exits, 1);
    EXPECT_GT(position(debris).x, 5.0f) << "the debris went through the zone unseen";
}

TEST_F(PhysicsFilterTest, ALayerChangedByCodeCountsFromTheNextStep)
{
    SceneObject& zone = place("Zone", {0, 1, 0});
    zone.add<Collider>(boxShape({4, 2, 4})).setTrigger(true);
    zone.get<Collider>()->setCollisionMask(Layers::mask(carLayer));
    ZoneCount& count = zone.add<ZoneCount>();
    BodySettings floating;
    floating.useGravity = false;
    SceneObject& visitor = ball("Visitor", {0, 1, 0}, debrisLayer, floating);
    seconds(0.2f);
    EXPECT_EQ(count.enters, 0);

    visitor.setLayer(carLayer);
    // A single step is enough although the ball has not moved: the overlap is judged again with
    // the new layer.
    seconds(0.02f);
    EXPECT_EQ(count.enters, 1);
    seconds(0.2f);
    EXPECT_EQ(count.enters, 1) << "inside all along: one enter";

    // Turned back, the zone no longer sees it: it is gone as far as the zone knows.
    visitor.setLayer(debrisLayer);
    seconds(0.2f);
    EXPECT_EQ(count.exits, 1);
    visitor.setLayer(carLayer);
    seconds(0.02f);
    // The exit above ended the first overlap, so seeing the ball again counts as a second enter.
    EXPECT_EQ(count.enters, 2);
}

TEST_F(PhysicsFilterTest, ALayerChangeOfABodyPartTakesEffect)
{
    ground(groundLayer).setCollisionMask(allBut(debrisLayer));
    SceneObject& b = ball("Ball", {0, 0.5f, 0}, carLayer);
    seconds(0.5f);
    EXPECT_NEAR(position(b).y, 0.5f, 0.02f);
    b.setLayer(debrisLayer);
    // Resting is no shelter: once the floor refuses its new layer, the ball falls about 4.9 m in
    // this second.
    seconds(1.0f);
    EXPECT_LT(position(b).y, -1.0f);
}

// --- friction and bounciness ---

struct SlideCase {
    const char* name;
    float boxFriction;
    float groundFriction;
    friend void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }
};

class FrictionTest : public PhysicsFilterTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(FrictionTest, SlidingBoxStopsWhereItsFrictionSays)
{
    ground().setFriction(GetParam().groundFriction);
    SceneObject& box = place("Box", {0, 0.5f, 0});
    BodySettings settings;
    settings.friction = GetParam().boxFriction;
    // Friction acts at the bottom face and would tip the box over; with rotation locked it can
    // only slide.
    settings.freezeRotation = {true, true, true};
    box.add<RigidBody>(settings).setVelocity({6, 0, 0});
    box.add<Collider>(boxShape({1, 1, 1}));
    // Has to outlast the longest slide: with mu = 0.05 the box needs 6 / (0.05 * 9.81), about 12.2
    // s, to stop.
    seconds(16.0f);
    // Kinetic friction of the product brakes it at mu g: it stops after v^2 / (2 mu g).
    const float mu = GetParam().boxFriction * GetParam().groundFriction;
    // 36 is the starting speed 6 squared. The default pair has mu = 0.25 and stops after about 7.3
    // m; mu = 0.05 takes about 36.7 m, still far from the floor's edge at 200 m.
    const float expected = 36.0f / (2.0f * mu * 9.81f);
    EXPECT_NEAR(position(box).x, expected, expected * 0.1f);
    EXPECT_NEAR(box.get<RigidBody>()->velocity().x, 0.0f, 0.01f);
}

// IcyGround and SlipperyBox swap the same two values, so their equal product has to give the same
// distance.
INSTANTIATE_TEST_SUITE_P(PhysicsMaterials, FrictionTest,
                         ::testing::Values(SlideCase{"Default", 0.5f, 0.5f}, SlideCase{"IcyGround", 0.5f, 0.1f},
                                           SlideCase{"SlipperyBox", 0.1f, 0.5f}, SlideCase{"RoughBoth", 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFilterTest, BouncyStaticColliderThrowsABallBack)
{
    for (const float bounciness : {0.0f, 0.9f}) {
        Collider& floor = ground();
        floor.setBounciness(bounciness);
        SceneObject& b = ball("Ball", {0, 3, 0}, 0);
        bool fell = false;
        float highest = 0.0f;
        for (int i = 0; i < 100; ++i) {
            seconds(0.02f);
            const float vy = b.get<RigidBody>()->velocity().y;
            fell = fell || vy < -1.0f;
            // A rise counts only after a real fall, so highest keeps its exact 0 when the ball
            // never rebounds, and the test below can compare for equality.
            if (fell && vy > 0.5f)
                highest = std::max(highest, position(b).y);
        }
        // Leaving at 0.9 of the landing speed regains about 0.81 of the 2.5 m drop, which lifts
        // the centre to about 2.5.
        if (bounciness > 0.0f)
            EXPECT_GT(highest, 2.0f);
        else
            EXPECT_EQ(highest, 0.0f);
        // The floor has to go as well, or the next round's floor would lie inside this one.
        world.destroy(floor.object());
        world.destroy(b);
        seconds(0.02f);
    }
}

// --- gravity ---

TEST_F(PhysicsFilterTest, GravityIsASettingOfTheWorld)
{
    EXPECT_EQ(physics.gravity(), PhysicsWorld::earthGravity);
    physics.setGravity({0, -1.62f, 0});
    EXPECT_EQ(physics.gravity(), glm::vec3(0, -1.62f, 0));
    SceneObject& b = ball("Ball", {0, 10, 0}, 0);
    seconds(1.0f);
    // Half of 1.62 times one second squared is 0.81 m.
    EXPECT_NEAR(10.0f - position(b).y, 0.81f, 0.05f);
    EXPECT_NEAR(b.get<RigidBody>()->velocity().y, -1.62f, 0.01f);
}

TEST_F(PhysicsFilterTest, NewGravityWakesSleepingBodiesButSparesThoseWithout)
{
    ground();
    SceneObject& resting = ball("Resting", {0, 0.5f, 0}, 0);
    BodySettings floating;
    floating.useGravity = false;
    SceneObject& hovering = ball("Hovering", {5, 3, 0}, 0, floating);
    seconds(5.0f);
    // Without a sleeping body the rest of the test would say nothing about waking, so it stops
    // here if the ball is still awake.
    ASSERT_TRUE(resting.get<RigidBody>()->sleeping());

    physics.setGravity({0, 5, 0});
    seconds(1.0f);
    // Half of 5 times one second squared lifts the ball 2.5 m, from 0.5 to about 3.
    EXPECT_GT(position(resting).y, 2.0f);
    EXPECT_NEAR(position(hovering).y, 3.0f, 1e-4f);
}

} // namespace
} // namespace dt
