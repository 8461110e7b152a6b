#include "traffic_fixture.h"

#include "content/city_blocks.h"
#include "platform/traffic/traffic_anti_roll_bar.h"
#include "platform/traffic/traffic_lane_ai.h"

namespace dt::test {
namespace {

// The straight road runs along z at x = 0 and is 14 wide. Traffic keeps right, which is +x when
// heading north, so the lane lies in the middle of that half: 7 / 2 = 3.5.
constexpr glm::vec3 northbound{3.5f, 0, 0};

class TrafficCarTest : public TrafficTest {
protected:
    void SetUp() override { straightRoad(); }
};

TEST_F(TrafficCarTest, CruisesItsLaneAtTheSpeedLimit)
{
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -100));
    advance(6.0f);
    EXPECT_FLOAT_EQ(c.speed(), c.speedLimit);
    EXPECT_NEAR(c.transform().position().x, 3.5f, 0.01f);
    EXPECT_GT(northOf(c), -100.0f + 40.0f);
    EXPECT_GT(c.transform().forward().z, 0.99f);
    EXPECT_TRUE(c.get<RigidBody>()->isKinematic());
}

TEST_F(TrafficCarTest, BrakesToAStopWhenItsAIFallsSilent)
{
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -100));
    advance(2.0f);
    // Only the AI is switched off. The drive keeps running, and without orders it has to brake by
    // itself instead of holding its last speed.
    c.get<TrafficLaneAI>()->setEnabled(false);
    advance(3.0f);
    EXPECT_EQ(c.speed(), 0.0f);
    const float stoppedAt = northOf(c);
    advance(1.0f);
    EXPECT_EQ(northOf(c), stoppedAt);
}

TEST_F(TrafficCarTest, SpinsItsWheelsAsItDrives)
{
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -100));
    ASSERT_EQ(c.wheels.size(), 4u);
    const glm::quat before = c.wheels.front()->transform().localRotation();
    advance(0.5f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A product
    // below 0.999 means that the wheel has turned by more than about 5 degrees.
    EXPECT_LT(std::abs(glm::dot(before, c.wheels.front()->transform().localRotation())), 0.999f);
}

// What stands in the lane ahead.
struct Obstacle {
    const char* label;
    enum Kind { Player, Pedestrian, StoppedCar } kind;
};

class StopsForWhatIsAhead : public TrafficCarTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(StopsForWhatIsAhead, AndGoesOnWhenClear)
{
    std::function<void()> clear;
    std::function<float()> rearOfObstacle;
    const glm::vec3 spot = northbound;
    switch (GetParam().kind) {
    case Obstacle::Player: {
        SceneObject& p = player(spot);
        clear = [&p] { p.transform().setPosition({30, 0, 0}); };
        rearOfObstacle = [&p] { return p.transform().position().z - 0.35f; };
        break;
    }
    case Obstacle::Pedestrian: { // a pedestrian that the game has taken over, standing still
        SceneObject& walker = instantiate(world, *templates.pedestrians.front(), Pose{spot, {}});
        walker.get<PedestrianController>()->setEnabled(false);
        clear = [&walker] { walker.setActive(false); };
        rearOfObstacle = [&walker] { return walker.transform().position().z - 0.35f; };
        break;
    }
    case Obstacle::StoppedCar: { // a traffic car stopped in the lane (its AI silent)
        TrafficCarDrive& stopped = car(spot);
        stopped.get<TrafficLaneAI>()->setEnabled(false);
        clear = [&stopped] { stopped.get<TrafficLaneAI>()->setEnabled(true); };
        rearOfObstacle = [&stopped] { return northOf(stopped) - 2.1f; };
        break;
    }
    }
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -40));
    advance(10.0f);
    EXPECT_EQ(c.speed(), 0.0f);
    const float front = northOf(c) + 2.1f;
    const float obstacle = rearOfObstacle();
    EXPECT_LT(front, obstacle) << "it must stop short, not drive into it";
    EXPECT_GT(front, obstacle - 6.0f) << "it closes up to what it waits for";

    clear();
    advance(8.0f);
    EXPECT_GT(c.speed(), 0.0f);
    EXPECT_GT(northOf(c), spot.z + 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, StopsForWhatIsAhead,
                         ::testing::Values(Obstacle{"PlayerInTheLane", Obstacle::Player},
                                           Obstacle{"PedestrianInTheLane", Obstacle::Pedestrian},
                                           Obstacle{"StoppedCarAhead", Obstacle::StoppedCar}));

// Wherever across the lane he stands, as long as the car's flank would touch
// him, it stops short of him rather than driving through his body.
class StopsForThePlayerAnywhereInItsWay : public TrafficCarTest, public ::testing::WithParamInterface<float> {};

TEST_P(StopsForThePlayerAnywhereInItsWay, ShortOfHisBody)
{
    SceneObject& p = player(northbound + glm::vec3(GetParam(), 0, 0));
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -40));
    advance(10.0f);
    EXPECT_EQ(c.speed(), 0.0f);
    EXPECT_LT(northOf(c) + 2.1f, p.transform().position().z - 0.35f) << "it must stop short, not drive into him";
}

INSTANTIATE_TEST_SUITE_P(AcrossTheLane, StopsForThePlayerAnywhereInItsWay, ::testing::Values(-1.2f, -0.6f, 0.6f, 1.2f));

// Stopped for him, the car does not pull away once he steps to its door: it
// stands a while at his side and drives on when he is back on the pavement;
// nor does it wait at his side for good, or the streets would lock round him.
TEST_F(TrafficCarTest, StandsAWhileThePlayerIsAtItsDoor)
{
    SceneObject& p = player(northbound);
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -30));
    advance(8.0f);
    ASSERT_EQ(c.speed(), 0.0f);
    const float stoppedAt = northOf(c);
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        p.transform().setPosition(c.transform().position() + glm::vec3(side * 1.6f, 0, 0.3f));
        advance(2.0f);
        EXPECT_NEAR(northOf(c), stoppedAt, 0.05f) << "it stays beside him";
    }
    p.transform().setPosition(c.transform().position() + glm::vec3(8.0f, 0, 0));
    advance(4.0f);
    EXPECT_GT(northOf(c), stoppedAt + 5.0f) << "and drives on once he has gone";

    p.transform().setPosition(c.transform().position() + glm::vec3(0, 0, 20));
    advance(8.0f);
    ASSERT_EQ(c.speed(), 0.0f);
    const float waitedAt = northOf(c);
    p.transform().setPosition(c.transform().position() + glm::vec3(1.6f, 0, 0));
    advance(TrafficLaneAI::doorPatience + 4.0f);
    EXPECT_GT(northOf(c), waitedAt + 5.0f) << "it does not wait at his side for good";
}

TEST_F(TrafficCarTest, GoesRoundThePlayerStandingInAJunction)
{
    // A corner: the only way on from the northbound lane is left, close by
    // the corner's middle, where the player stands.
    streets({Road{{0, -200}, {0, 0}, 14}, Road{{0, 0}, {-200, 0}, 14}});
    SceneObject& p = player({0, 0, 0});
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -40));
    float closest = 1000.0f;
    for (int i = 0; i < 15 * 60; ++i) {
        frame();
        // Measured between the two positions after each frame, so a brief close pass in the middle
        // of the turn is caught as well.
        closest = std::min(closest, glm::distance(c.transform().position(), p.transform().position()));
    }
    EXPECT_LT(c.transform().position().x, -15.0f) << "it went on round the corner";
    EXPECT_GT(closest, 1.6f) << "without touching him";
    // aside() is how far the car has moved out of its lane to get round him, and it must have gone
    // back to zero by the end.
    EXPECT_NEAR(c.aside(), 0.0f, 0.01f) << "and back into its lane";
}

// Whether a solid part of the car touches the standing player's capsule.
bool touches(const TrafficCarDrive& car, const SceneObject& player, const PhysicsWorld& physics)
{
    // Three spheres stand in for the upright capsule. They are 0.5 apart with a diameter of 0.7,
    // so they overlap and reach from 0.05 to 1.75 m above his feet without a gap.
    for (float height : {0.4f, 0.9f, 1.4f})
        for (Collider* c : physics.overlapSphere(player.transform().position() + glm::vec3(0, height, 0), 0.35f))
            if (c->object().getInParent<TrafficCarDrive>() == &car)
                return true;
    return false;
}

// Where the northbound lane meets a junction: a corner either way or a crossing.
enum class Junction { LeftCorner, RightCorner, Crossing };

std::vector<Road> roadsOf(Junction j)
{
    const Road south{{0, -200}, {0, 0}, 14};
    switch (j) {
    case Junction::LeftCorner:
        return {south, Road{{0, 0}, {-200, 0}, 14}};
    case Junction::RightCorner:
        return {south, Road{{0, 0}, {200, 0}, 14}};
    case Junction::Crossing:
        break;
    }
    return {Road{{0, -200}, {0, 200}, 14}, Road{{-200, 0}, {200, 0}, 14}};
}

struct StandingSpot {
    const char* label;
    Junction junction;
    glm::vec3 at; // at the junction's edge, in the lane
};

class StandsWhereTheLaneEntersAJunction : public TrafficCarTest, public ::testing::WithParamInterface<StandingSpot> {};

// The car coming up stops short of him; however long he stands there, it
// never creeps on into him.
TEST_P(StandsWhereTheLaneEntersAJunction, TheCarStoppedForHimNeverCreepsIntoHim)
{
    streets(roadsOf(GetParam().junction));
    SceneObject& p = player(GetParam().at);
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -50));
    for (int i = 0; i < 20 * 60; ++i) {
        frame();
        // Checked after each of the 1200 frames, because a slow creep may touch him only late. The
        // assertion ends the test at the first touch and reports the time and speed.
        ASSERT_FALSE(touches(c, p, engine.physics())) << "at " << i / 60.0f << " s, " << c.speed() << " m/s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, StandsWhereTheLaneEntersAJunction,
    ::testing::Values(StandingSpot{"LeftCornerLeftOfTheLane", Junction::LeftCorner, {2.5f, 0, -7}},
                      StandingSpot{"LeftCornerOnTheLane", Junction::LeftCorner, {3.5f, 0, -6.5f}},
                      StandingSpot{"RightCornerLeftOfTheLane", Junction::RightCorner, {3.0f, 0, -6.5f}},
                      StandingSpot{"RightCornerOnTheLane", Junction::RightCorner, {3.5f, 0, -6.5f}},
                      StandingSpot{"CrossingRightOfTheLane", Junction::Crossing, {4.0f, 0, -6.5f}}));

TEST_F(TrafficCarTest, PassesWhatStandsBesideItsLane)
{
    // A pedestrian on the sidewalk and a car in the other lane are not in the way.
    SceneObject& walker = instantiate(world, *templates.pedestrians.front(), Pose{{8.0f, 0, 0}, {}});
    walker.get<PedestrianController>()->setEnabled(false);
    TrafficCarDrive& oncoming = car({-3.5f, 0, 0});
    oncoming.get<TrafficLaneAI>()->setEnabled(false);
    TrafficCarDrive& c = car(northbound + glm::vec3(0, 0, -40));
    advance(3.0f);
    EXPECT_FLOAT_EQ(c.speed(), c.speedLimit);
    advance(4.0f);
    EXPECT_GT(northOf(c), 10.0f);
}

struct Knock {
    const char* label;
    float mass;
    float speed;
    bool engages;
};

class KnockedByABody : public TrafficCarTest, public ::testing::WithParamInterface<Knock> {};

TEST_P(KnockedByABody, BecomesAFullBodyOnlyWhenHitHard)
{
    const Knock k = GetParam();
    TrafficCarDrive& c = car(northbound);
    // With its AI off and a speed limit of 0 the car stands still, so the speed of the knock comes
    // from the thrown body alone.
    c.get<TrafficLaneAI>()->setEnabled(false);
    c.speedLimit = 0.0f;
    advance(0.2f);
    SceneObject& thrown = world.create("Thrown");
    // The sphere's near side is at x = 1.9, short of the car standing at 3.5, and it flies towards
    // +x. Without gravity it keeps its height until it hits.
    thrown.transform().setPosition({1.5f, 0.8f, 0.0f});
    BodySettings body;
    body.mass = k.mass;
    body.useGravity = false;
    auto& rb = thrown.add<RigidBody>(body);
    thrown.add<Collider>(sphereShape(0.4f));
    rb.setVelocity({k.speed, 0, 0});
    advance(1.0f);
    EXPECT_EQ(c.cruising(), !k.engages);
    EXPECT_EQ(c.get<RigidBody>()->isKinematic(), !k.engages);
}

INSTANTIATE_TEST_SUITE_P(Knocks, KnockedByABody,
                         ::testing::Values(Knock{"SlowWalkerBumpsIt", 70.0f, 2.0f, false},
                                           Knock{"BulletFastHit", 0.1f, 60.0f, true},
                                           Knock{"CarRollsIntoIt", 1200.0f, 3.0f, true}));

struct Tilt {
    const char* label;
    bool antiRoll;
    bool upright;
};

class KnockedOver : public TrafficCarTest, public ::testing::WithParamInterface<Tilt> {};

TEST_P(KnockedOver, TheAntiRollBarPutsAnEngagedCarBackOnItsWheels)
{
    // A body with its weight in the middle, which would stay on its side.
    const Tilt t = GetParam();
    SceneObject& box = world.create("Body");
    // Rolled by 95 degrees, just past lying on its side, the box reaches about 0.96 m below its
    // middle. At a height of 1.2 it therefore starts clear of the ground and drops onto it.
    box.transform().setPose(Pose{{0, 1.2f, 0}, fromEulerDegrees({0, 0, 95})});
    BodySettings settings;
    settings.mass = 1200.0f;
    box.add<RigidBody>(settings);
    box.add<Collider>(boxShape({1.8f, 1.4f, 4.2f}));
    if (t.antiRoll)
        box.add<TrafficAntiRollBar>();
    advance(5.0f);
    // Above 0.95 means tilted by less than about 18 degrees. Comparing with the expected result
    // also makes the case without the bar prove something: there the box must stay down, so the
    // bar is what rights it.
    EXPECT_EQ(box.transform().up().y > 0.95f, t.upright) << "up.y " << box.transform().up().y;
}

TEST_F(TrafficCarTest, AnEngagedCarTippedOnItsSideEndsOnItsWheels)
{
    TrafficCarDrive& c = car(northbound);
    // The car has to be engaged before it is tipped, because a kinematic body does not fall or
    // roll under gravity.
    c.engage();
    c.transform().setPose(Pose{c.transform().position() + glm::vec3(0, 0.6f, 0), fromEulerDegrees({0, 0, 95})});
    advance(5.0f);
    EXPECT_GT(c.transform().up().y, 0.95f);
    EXPECT_GT(c.transform().position().y, -0.05f) << "resting on the ground, not in it";
}

INSTANTIATE_TEST_SUITE_P(Tilts, KnockedOver,
                         ::testing::Values(Tilt{"WithAntiRoll", true, true}, Tilt{"WithoutAntiRoll", false, false}));

TEST_F(TrafficCarTest, PlacingAnEngagedCarPutsItBackIntoTraffic)
{
    TrafficCarDrive& c = car(northbound);
    c.engage();
    ASSERT_FALSE(c.cruising());
    c.placeOn(network->lanes, network->lanes.nearestPoint({3.5f, 0, -50}));
    // Checked before a frame has run: placeOn() itself has to undo the engaged state.
    EXPECT_TRUE(c.cruising());
    EXPECT_TRUE(c.get<RigidBody>()->isKinematic());
    advance(2.0f);
    EXPECT_GT(northOf(c), -50.0f + 5.0f);
}

// A level's start kept clear, on a road with no other way than through it.
TEST_F(TrafficCarTest, WaitsShortOfAnAreaKeptClearAndDrivesOnOnceItOpens)
{
    const ClosedArea start{{0, 0, 0}, 20.0f};
    TrafficCarDrive& bound = car(northbound + glm::vec3(0, 0, -45));
    TrafficCarDrive& inside = car(northbound + glm::vec3(0, 0, -8));
    bound.keepOutOf({start});
    inside.keepOutOf({start});
    advance(8.0f);
    EXPECT_EQ(bound.speed(), 0.0f);
    const float bumper = northOf(bound) + bound.frontOverhang;
    EXPECT_LT(bumper, -start.radius) << "it stops short of the area";
    EXPECT_GT(bumper, -start.radius - 4.0f) << "at its rim, as at a stop line";
    EXPECT_GT(northOf(inside), start.radius + 20.0f) << "one already inside drives on out";
    bound.keepOutOf({});
    advance(8.0f);
    EXPECT_GT(northOf(bound), start.radius) << "through it once it opens";
}

TEST_F(TrafficCarTest, KeepsToTheLanesThroughTheCityForAMinute)
{
    streets(cityRoads());
    TrafficCarDrive& c = car({-116.5f, 0, -60});
    int junctionsPassed = 0;
    int lastFrom = c.walker().from();
    float worst = 0.0f;
    for (int i = 0; i < 60 * 60; ++i) {
        frame();
        const glm::vec3 at = c.transform().position();
        // How far the car is from the closest point of the lane graph. Keeping the largest value
        // means that one frame off the lanes is enough to fail.
        worst = std::max(worst, glm::distance(at, network->lanes.position(network->lanes.nearestPoint(at))));
        if (c.walker().from() != lastFrom) {
            lastFrom = c.walker().from();
            ++junctionsPassed;
        }
    }
    EXPECT_LT(worst, 0.05f);
    // Without this, a car that stood still on its lane for the whole minute would pass the check
    // above.
    EXPECT_GT(junctionsPassed, 10);
    EXPECT_TRUE(c.cruising());
}

} // namespace
} // namespace dt::test
