/*
 * Plays pedestrians through walking, meeting obstacles, crossing a road, being knocked, fighting,
 * dying and being shown again. The fixture lays out the city roads before each test, and the tests
 * then place walkers, advance whole frames and measure positions or component states. A recurring
 * theme is who controls the body: the traffic controller moves it as a kinematic body, and it is
 * handed to physics or to the enemy code after a knock or damage. World positions use z for north
 * and x for east.
 */
#include "traffic_fixture.h"

#include "content/city_blocks.h"
#include "enemies/enemy_states.h"
#include "enemies/human_ai.h"
#include "flow/task_manager.h"
#include "platform/animation/animator.h"
#include "platform/preference_store.h"
#include "platform/traffic/pedestrian_traffic_ai.h"
#include "platform/traffic/street_population.h"
#include "platform/traffic/traffic_lane_ai.h"
#include "player/damage_collider.h"
#include "player/melee_attcks.h"

#include <limits>

namespace dt::test {
namespace {

// Values for the "Mode" preference, which helps decide what a death leads to.
constexpr int missionMode = 2;
constexpr int openWorldMode = 1;

class PedestrianTest : public TrafficTest {
protected:
    void SetUp() override { streets(cityRoads()); }

    // Dereferences without a check, so the pedestrian passed in must carry an EnemyStates.
    static EnemyStates& statesOf(PedestrianController& p) { return *p.get<EnemyStates>(); }

    // Projects the point onto the nearest place in the sidewalk graph and measures the gap in all
    // three dimensions, so a height difference counts as well.
    float distanceToSidewalk(glm::vec3 at) const
    {
        const RoadGraph& g = network->sidewalks;
        return glm::distance(at, g.position(g.nearestPoint(at)));
    }

    // A fist of the player's: tag "HitBox", dealing `damage` to what it enters.
    SceneObject& fist(glm::vec3 at, int damage = 20)
    {
        SceneObject& box = world.create("RightHandHitBox");
        box.setTag("HitBox");
        box.transform().setPosition(at);
        BodySettings body;
        // Kinematic, so the fist stays where it is put. With the trigger collider it reports an
        // overlap without pushing the pedestrian, which keeps a punch distinct from a shove.
        body.kinematic = true;
        box.add<RigidBody>(body);
        box.add<Collider>(sphereShape(0.2f)).setTrigger(true);
        box.add<DamageCollider>().Damage = damage;
        return box;
    }
};

TEST_F(PedestrianTest, KeepsToItsSidewalkForAMinuteAtAWalkingPace)
{
    PedestrianController& p = pedestrian({-111.5f, 0, -80});
    float worst = 0.0f;
    float walked = 0.0f;
    glm::vec3 last = p.transform().position();
    // 60 * 60 is 3600 frames, one minute of play.
    for (int i = 0; i < 60 * 60; ++i) {
        frame();
        const glm::vec3 at = p.transform().position();
        worst = std::max(worst, distanceToSidewalk(at));
        // Adds up the steps of single frames, so ground covered after a turn counts instead of
        // cancelling out.
        walked += glm::distance(at, last);
        last = at;
    }
    // sideRoom is how far it may stray from the sidewalk's line. The extra 0.01 covers rounding.
    EXPECT_LE(worst, p.sideRoom + 0.01f);
    // For a walk speed of 1 this accepts a distance between 48 and 60.5: the lower bound leaves a
    // fifth of the minute for waiting, and the upper one catches jumps in position.
    EXPECT_GT(walked, 0.8f * 60.0f * p.walkSpeed) << "it walks, and waits little";
    EXPECT_LT(walked, 60.0f * p.walkSpeed + 0.5f);
    EXPECT_TRUE(p.get<RigidBody>()->isKinematic());
}

TEST_F(PedestrianTest, ShowsItsWalkOnTheAnimator)
{
    PedestrianController& p = pedestrian({-111.5f, 0, -80});
    advance(1.0f);
    const Animator& a = *p.get<Animator>();
    // Equality with walkSpeed means the animator gets the real speed of an unhindered walk, not a
    // mere walking flag.
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), p.walkSpeed);
    EXPECT_TRUE(a.isInState(0, "Walk"));
}

TEST_F(PedestrianTest, TwoWalkersMeetingHeadOnStepAsideAndPass)
{
    // Both start on the same line, x = -111.5, 20 apart and facing each other, so neither can pass
    // without stepping aside.
    PedestrianController& north = walkerHeading({-111.5f, 0, -90}, {0, 0, 1}, 0);
    PedestrianController& south = walkerHeading({-111.5f, 0, -70}, {0, 0, -1}, 1);
    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < 20 * 60; ++i) {
        frame();
        // Sampled each frame, because an overlap in mid-pass would be gone by the time the walkers
        // have separated.
        closest = std::min(closest, glm::distance(north.transform().position(), south.transform().position()));
    }
    EXPECT_GT(closest, 0.7f) << "their bodies never overlap";
    // Each must get beyond the place where the other began, which rules out both turning back and
    // stopping short.
    EXPECT_GT(northOf(north), -70.0f);
    EXPECT_LT(northOf(south), -90.0f);
}

TEST_F(PedestrianTest, StepsAroundThePlayerStandingOnTheSidewalk)
{
    SceneObject& p = player({-111.5f, 0, -80});
    PedestrianController& walker = walkerHeading({-111.5f, 0, -90}, {0, 0, 1});
    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < 20 * 60; ++i) {
        frame();
        closest = std::min(closest, glm::distance(walker.transform().position(), p.transform().position()));
    }
    EXPECT_GT(closest, 0.7f);
    // The player stands at z = -80, so -75 is 5 beyond and cannot be reached by stopping in front.
    EXPECT_GT(northOf(walker), -75.0f) << "it got past";
}

TEST_F(PedestrianTest, WaitsAtTheKerbWhileTrafficComesThenCrosses)
{
    // An east-west road, and a sidewalk that crosses it at x = 0.
    streets({Road{{-300, 0}, {300, 0}, 14}});
    RoadGraph walk;
    const int a = walk.nodeAt({0, 0, -30});
    const int kerb = walk.nodeAt({0, 0, -8.5f});
    const int across = walk.nodeAt({0, 0, 8.5f});
    const int b = walk.nodeAt({0, 0, 30});
    walk.connectBoth(a, kerb);
    // The flag is passed only for the stretch between the two kerb nodes, which is the part that
    // lies across the road.
    walk.connectBoth(kerb, across, true);
    walk.connectBoth(across, b);
    // Assigned before the pedestrian is placed, since placeOn needs the nodes of this graph.
    network->sidewalks = walk;

    TrafficCarDrive& slow = car({-20, 0, -3.5f});
    // At a speed of 1 the car covers at most about 20 in the next 20 s, so from x = -20 it is
    // still approaching the crossing at x = 0 when the waiting is checked.
    slow.speedLimit = 1.0f;
    PedestrianController& p = pedestrian({0, 0, -29});
    // A point 1 along the edge from a at z = -30 is z = -29, the same place where the pedestrian
    // was created.
    p.placeOn(network->sidewalks, GraphPoint{a, kerb, 1.0f});
    const auto& sense = *p.get<PedestrianTrafficAI>();

    advance(20.0f);
    EXPECT_TRUE(sense.waiting());
    EXPECT_NEAR(northOf(p), -8.5f, 0.05f) << "it waits at the kerb";
    EXPECT_GT(slow.speed(), 0.0f) << "the car has not stopped for it";

    // The faster car clears the crossing early in the next 20 s, which leaves time to walk the 17
    // from kerb to kerb.
    slow.speedLimit = 10.0f;
    advance(20.0f);
    EXPECT_FALSE(sense.waiting());
    EXPECT_GT(northOf(p), 8.5f) << "once the road is clear it crosses";
}

TEST_F(PedestrianTest, KnockedByACarItIsShovedThenWalksOnAlongItsSidewalk)
{
    PedestrianController& p = walkerHeading({-111.5f, 0, -80}, {0, 0, 1});
    advance(0.5f);
    // A car-sized body rolling into it from the road side.
    SceneObject& car = world.create("Car");
    car.transform().setPosition(p.transform().position() + glm::vec3(-3.0f, 0.8f, 0.0f));
    BodySettings body;
    body.mass = 1200.0f;
    // Without gravity the body keeps its starting height and rolls straight at the pedestrian.
    body.useGravity = false;
    car.add<RigidBody>(body).setVelocity({6, 0, 0});
    car.add<Collider>(boxShape({1.8f, 1.2f, 1.8f}));
    const glm::vec3 before = p.transform().position();
    // At speed 6 the car can travel 3.6 in this time, more than the 3 between the centres at the
    // start, so contact is certain to fall inside it.
    advance(0.6f);
    EXPECT_TRUE(p.knocked());
    EXPECT_FALSE(p.get<RigidBody>()->isKinematic()) << "physics has the body";
    EXPECT_GT(p.transform().position().x - before.x, 0.5f) << "shoved aside, not a wall";
    // Taken away so that it cannot hit the pedestrian again or block its way back.
    world.destroy(car);

    // Four seconds have to cover the knock, getting up and returning to within sideRoom of the
    // sidewalk.
    advance(4.0f);
    EXPECT_FALSE(p.knocked());
    EXPECT_TRUE(p.get<RigidBody>()->isKinematic());
    EXPECT_LE(distanceToSidewalk(p.transform().position()), p.sideRoom + 0.01f);
    const glm::vec3 up = p.transform().position();
    advance(1.0f);
    EXPECT_GT(glm::distance(p.transform().position(), up), 0.5f) << "walking again";
}

TEST_F(PedestrianTest, PunchedItFightsBack)
{
    SceneObject& hero = player({-111.5f, 0, -78});
    PedestrianController& p = walkerHeading({-111.5f, 0, -80}, {0, 0, 1});
    EnemyStates& s = statesOf(p);
    // Lets the pedestrian's components start before the punch lands.
    frame();
    fist(p.transform().position() + glm::vec3(0, 1.2f, 0));
    advance(0.1f);
    EXPECT_TRUE(s.canFight);
    EXPECT_TRUE(s.isinitialized);
    EXPECT_FALSE(p.enabled()) << "the traffic package lets go";
    EXPECT_FALSE(p.get<PedestrianTrafficAI>()->enabled());
    EXPECT_FALSE(p.get<RigidBody>()->isKinematic());

    // The distance is set to 4 only after the fight has begun, so the chase is measured from a
    // known start: the gap must shrink below 2.
    hero.transform().setPosition(p.transform().position() + glm::vec3(4, 0, 0));
    const float start = glm::distance(hero.transform().position(), p.transform().position());
    bool struck = false;
    for (int i = 0; i < 4 * 60; ++i) {
        frame();
        // The index may be back at 0 between strikes, so a single look at the end could miss them
        // all.
        struck = struck || p.get<Animator>()->getInteger("FightIndex") != 0;
    }
    EXPECT_LT(glm::distance(hero.transform().position(), p.transform().position()), start - 2.0f) << "it chases";
    EXPECT_TRUE(struck) << "and strikes";
}

TEST_F(PedestrianTest, ShotWithoutAPunchItStandsStillUntilKilled)
{
    player({-90.0f, 0, -60});
    PedestrianController& p = walkerHeading({-111.5f, 0, -80}, {0, 0, 1});
    EnemyStates& s = statesOf(p);
    frame();
    // Damage is applied directly, without a fist, so this is a hit that does not provoke a fight.
    s.DoDamge(50.0f, 1, 0);
    frame();
    // Taken one frame after the hit, so the last walking step is not counted as movement.
    const glm::vec3 hitAt = p.transform().position();
    advance(3.0f);
    EXPECT_FALSE(p.enabled());
    EXPECT_LT(glm::distance(p.transform().position(), hitAt), 0.05f);
    EXPECT_TRUE(p.object().activeSelf());

    // Two hits of 50 use up the full health of 100, and the second one kills. The original object
    // is hidden, while one body and one heap of cash appear as separate objects.
    s.DoDamge(50.0f, 1, 0);
    advance(0.1f);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_EQ(world.findAllNamed("PedestrianDeadBody(Clone)").size(), 1u);
    EXPECT_EQ(world.findAllNamed("Cash(Clone)").size(), 1u);
}

// The input is the mode and level. The last two fields are what is expected afterwards in the
// civilian kill count and the police flag.
struct Death {
    const char* label;
    int mode;
    int level;
    int civilians;
    bool police;
};

class PedestrianKilled : public PedestrianTest, public ::testing::WithParamInterface<Death> {};

TEST_P(PedestrianKilled, DropsCashCountsForTheMissionOrCallsThePolice)
{
    const Death d = GetParam();
    // Both preferences are written before the pedestrian exists, so whatever reads them at start
    // or at death sees the case's values.
    engine.preferences().setInt("Mode", d.mode);
    engine.preferences().setInt("CurrentLevel", d.level);
    PedestrianController& p = pedestrian({-111.5f, 0, -80});
    frame();
    const glm::vec3 at = p.transform().position();
    statesOf(p).DoDamge(100.0f, 1, 0);
    advance(0.1f);
    EXPECT_EQ(TaskManager::KillCivilianCount.value(), d.civilians);
    EXPECT_EQ(MeleeAttcks::PoliceSpawn.value(), d.police);
    const auto cash = world.findAllNamed("Cash(Clone)");
    ASSERT_EQ(cash.size(), 1u);
    // The cash has to lie where the pedestrian died, so its position is noted just before the
    // fatal hit.
    EXPECT_LT(glm::distance(cash.front()->transform().position(), at), 0.01f);
}

// Level 4 shows that the count depends on the level and not on mission mode alone. The open-world
// case reuses level 2, which would count in a mission, to show that the mode is tested as well.
INSTANTIATE_TEST_SUITE_P(Deaths, PedestrianKilled,
                         ::testing::Values(Death{"MissionLevel2", missionMode, 2, 1, false},
                                           Death{"MissionLevel11", missionMode, 11, 1, false},
                                           Death{"MissionLevel4CountsNothing", missionMode, 4, 0, false},
                                           Death{"OpenWorldCallsThePolice", openWorldMode, 2, 0, true}));

TEST_F(PedestrianTest, AResetPedestrianIsShownAgainAndFightsBackWithoutAPunch)
{
    SceneObject& hero = player({-60, 0, -60});
    SceneObject& holder = world.create("People");
    auto& population = holder.add<StreetPopulation>();
    // The aliasing constructor points at the sidewalks but shares ownership of the whole network,
    // so the graph cannot outlive the object it is part of.
    population.graph = std::shared_ptr<const RoadGraph>(network, &network->sidewalks);
    population.templates = {templates.pedestrians.front()};
    population.count = 1;
    population.radius = 100.0f;
    population.hiddenDistance = 30.0f;
    frame();
    ASSERT_EQ(population.agents().size(), 1u);
    // The cast holds because the population's only template is a pedestrian.
    auto& p = static_cast<PedestrianController&>(*population.agents().front());
    EnemyStates& s = statesOf(p);
    // Set by hand in place of a punch. The point of the test is that this survives death and
    // reset, while health returns to 100.
    s.canFight = true;
    s.DoDamge(100.0f, 1, 0);
    frame();
    ASSERT_FALSE(p.object().activeSelf());

    advance(0.5f);
    EXPECT_TRUE(p.object().activeSelf()) << "shown again";
    EXPECT_TRUE(p.enabled());
    EXPECT_EQ(s.health, 100.0f);
    EXPECT_TRUE(s.canFight);
    // The replacement must appear at least 30 from the player, so that it does not pop up close
    // by.
    EXPECT_GE(glm::distance(p.transform().position(), hero.transform().position()), population.hiddenDistance);
    const glm::vec3 shownAt = p.transform().position();
    advance(1.0f);
    EXPECT_GT(glm::distance(p.transform().position(), shownAt), 0.5f) << "walking again";

    hero.transform().setPosition(p.transform().position() + glm::vec3(5, 0, 0));
    advance(1.2f);
    // A hit of 10 leaves 90 health, so it lives. Because canFight was kept, this is enough to
    // start the chase without a fist.
    s.DoDamge(10.0f, 1, 0);
    frame();
    advance(0.5f);
    EXPECT_TRUE(s.follow) << "it chases at once";
}

TEST_F(PedestrianTest, HumanAiFacesItsTargetOnlyWhenAskedTo)
{
    PedestrianController& p = pedestrian({-111.5f, 0, -80});
    auto& ai = *p.get<HumanAi>();
    // Set before the component starts, to prove that starting clears it and that a target alone
    // does not make the pedestrian turn.
    ai.FollowPlayer = true;
    SceneObject& target = player(p.transform().position() + glm::vec3(5, 0, 0));
    ai.Target = target;
    frame();
    EXPECT_FALSE(ai.FollowPlayer) << "cleared when it starts";
    // The walking controller is switched off so that it cannot turn the body, leaving HumanAi as
    // the one under test.
    p.setEnabled(false);
    p.transform().setEulerAngles({0, 0, 0});
    frame();
    // Zero angles face along +z. A component above 0.99 means the heading is within about 8
    // degrees of that axis.
    EXPECT_GT(p.transform().forward().z, 0.99f);
    ai.FollowPlayer = true;
    frame();
    // The target stands 5 away along +x, so one frame with the flag on must swing the heading from
    // +z to +x.
    EXPECT_GT(p.transform().forward().x, 0.99f);
}

} // namespace
} // namespace dt::test
