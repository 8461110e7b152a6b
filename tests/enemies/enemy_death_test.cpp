#include "enemy_fixture.h"

#include "flow/task_manager.h"
#include "player/melee_attcks.h"

namespace dt::test {
namespace {

struct Counts {
    int gangsters = 0;
    int civilians = 0;
    int police = 0;
    bool operator==(const Counts&) const = default;
};

// GoogleTest finds this through the namespace of Counts, so the two must stay together. Without it
// a failed comparison would print raw bytes instead of named numbers.
void PrintTo(const Counts& c, std::ostream* out)
{
    *out << "{gangsters " << c.gangsters << ", civilians " << c.civilians << ", police " << c.police << "}";
}

Counts counted()
{
    // The order must match the fields of Counts, as the values are assigned by position.
    return {TaskManager::KillGangsterCount, TaskManager::KillCivilianCount, TaskManager::KillPoliceCount};
}

// The flags do not exclude one another, and several cases set two or three. The tables fill them
// by position: enemy, pedestrian, police.
struct Flags {
    bool enemy = false;
    bool pedestrian = false;
    bool police = false;
};

class EnemyDeathTest : public EnemyTest {
protected:
    void SetUp() override
    {
        player({0, 0, 30});
        bodyTemplate = makeTemplate("DeadBody", [](SceneObject&) {});
        burnedTemplate = makeTemplate("BurnedBody", [](SceneObject&) {});
        cashTemplate = makeTemplate(
            "Cash", [](SceneObject& o) { o.setTag("Cash"); }, Pose{{9, 9, 9}, fromEulerDegrees({0, 30, 0})});
    }

    EnemyStates& victim(const Flags& f, glm::vec3 position = {2, 0, 3})
    {
        EnemyStates& e = character("Victim", position);
        // A quarter turn makes a body that copies the character's rotation differ from one left
        // unrotated.
        e.transform().setEulerAngles({0, 90, 0});
        e.Enemy = f.enemy;
        e.isPedestrain = f.pedestrian;
        e.Police = f.police;
        e.deadBody = bodyTemplate;
        e.BurnedBody = burnedTemplate;
        e.CashTemplate = cashTemplate;
        frame();
        return e;
    }

    void kill(EnemyStates& e)
    {
        // Empties full health in one hit, but only if no hit was accepted during the last second.
        // Tests that hit the victim earlier therefore advance 1.1 s before they call this.
        e.DoDamge(100.0f, 1, 0);
        // DoDamge only lowers health; the death itself is carried out by the character's update,
        // so a frame has to pass.
        frame();
    }

    TemplateRef bodyTemplate;
    TemplateRef burnedTemplate;
    TemplateRef cashTemplate;
};

struct KillCase {
    const char* label;
    Flags flags;
    int level;
    Counts expected;
};

// The level decides which flag counts. Gangsters count on levels 1, 3, 7, 10 and 14, pedestrians
// on 2 and 11, police on 5 and 8. With two flags set the level still picks one: a gangster who is
// also a pedestrian adds only a civilian on level 11.
const KillCase killCases[] = {
    {"GangsterLevel1", {true, false, false}, 1, {1, 0, 0}},
    {"GangsterLevel3", {true, false, false}, 3, {1, 0, 0}},
    {"GangsterLevel7", {true, false, false}, 7, {1, 0, 0}},
    {"GangsterLevel10", {true, false, false}, 10, {1, 0, 0}},
    {"GangsterLevel14", {true, false, false}, 14, {1, 0, 0}},
    {"GangsterLevel2", {true, false, false}, 2, {0, 0, 0}},
    {"GangsterLevel5", {true, false, false}, 5, {0, 0, 0}},
    {"PedestrianLevel2", {false, true, false}, 2, {0, 1, 0}},
    {"PedestrianLevel11", {false, true, false}, 11, {0, 1, 0}},
    {"PedestrianLevel1", {false, true, false}, 1, {0, 0, 0}},
    {"PoliceLevel5", {false, false, true}, 5, {0, 0, 1}},
    {"PoliceLevel8", {false, false, true}, 8, {0, 0, 1}},
    {"PoliceLevel14", {false, false, true}, 14, {0, 0, 0}},
    {"AnyoneLevel4", {true, true, true}, 4, {0, 0, 0}},
    {"GangsterAndPedestrianLevel11", {true, true, false}, 11, {0, 1, 0}},
    {"GangsterAndPoliceLevel1", {true, false, true}, 1, {1, 0, 0}},
    {"PedestrianAndPoliceLevel8", {false, true, true}, 8, {0, 0, 1}},
    {"NoFlagLevel1", {false, false, false}, 1, {0, 0, 0}},
};

class EnemyKillCountTest : public EnemyDeathTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(EnemyKillCountTest, MissionDeathCountsOncePerMatchingRow)
{
    const KillCase& c = GetParam();
    setMode(mode::mission, c.level);
    EnemyStates& e = victim(c.flags);
    kill(e);
    EXPECT_EQ(counted(), c.expected);
    // A mission death must leave the police alone, even where it counts towards nothing.
    EXPECT_FALSE(MeleeAttcks::PoliceSpawn);
}

INSTANTIATE_TEST_SUITE_P(EnemyLevelsAndFlags, EnemyKillCountTest, ::testing::ValuesIn(killCases));

TEST_F(EnemyDeathTest, FlagsWithEveryLevelMatchCountEachRow)
{
    // Level 2 matches only the pedestrian row, level 1 only the gangster row:
    // one death adds one per row, never more.
    setMode(mode::mission, 2);
    EnemyStates& first = victim({true, true, true});
    // The counters carry over between the two deaths: this one gives {0, 1, 0}, and the second
    // adds a gangster to make {1, 1, 0}.
    kill(first);
    setMode(mode::mission, 1);
    EnemyStates& second = victim({true, true, true});
    kill(second);
    EXPECT_EQ(counted(), (Counts{1, 1, 0}));
}

struct CallCase {
    const char* label;
    int mode;
    Flags flags;
    bool policeCalled;
};

// Mode 0 stands for a store without a saved mode and behaves like the open world. Police deaths
// raise no call, and neither does a death in a mission.
const CallCase callCases[] = {
    {"GangsterInOpenWorld", mode::openWorld, {true, false, false}, true},
    {"PedestrianInOpenWorld", mode::openWorld, {false, true, false}, true},
    {"PoliceInOpenWorld", mode::openWorld, {false, false, true}, false},
    {"GangsterWithNoModeSaved", 0, {true, false, false}, true},
    {"GangsterInMission", mode::mission, {true, false, false}, false},
};

class EnemyPoliceCallTest : public EnemyDeathTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(EnemyPoliceCallTest, OpenWorldDeathsOfNonPoliceCallThePolice)
{
    const CallCase& c = GetParam();
    // A gangster would count on level 1 in a mission, so zero counts below are due to the mode and
    // not to the level.
    setMode(c.mode, 1);
    EnemyStates& e = victim(c.flags);
    kill(e);
    EXPECT_EQ(static_cast<bool>(MeleeAttcks::PoliceSpawn), c.policeCalled);
    if (c.mode != mode::mission) {
        EXPECT_EQ(counted(), Counts{});
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyModes, EnemyPoliceCallTest, ::testing::ValuesIn(callCases));

TEST_F(EnemyDeathTest, DeathLeavesABodyAndCashAndHidesTheCharacter)
{
    EnemyStates& e = victim({true, false, false});
    // Taken before the kill, so the copies are compared with the place where the character stood.
    const Pose where = e.transform().pose();
    kill(e);

    EXPECT_TRUE(e.isDead);
    EXPECT_FALSE(e.object().activeSelf());
    SceneObject* body = world.find("DeadBody(Clone)");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(glm::distance(body->transform().position(), where.position), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(body->transform().rotation(), where.rotation), 1.0f, 1e-4f);
    SceneObject* cash = world.find("Cash(Clone)");
    ASSERT_NE(cash, nullptr);
    EXPECT_NEAR(glm::distance(cash->transform().position(), where.position), 0.0f, 1e-4f);
    // Position comes from the character but rotation from the template: the cash lies at (2, 0,
    // 3), turned 30 degrees and not 90. The absolute value is needed because a quaternion and its
    // negative describe the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(cash->transform().rotation(), cashTemplate->pose.rotation)), 1.0f, 1e-4f);
    EXPECT_EQ(world.find("BurnedBody(Clone)"), nullptr);
}

TEST_F(EnemyDeathTest, DeathHappensOnceHoweverLowHealthFalls)
{
    EnemyStates& e = victim({true, false, false});
    e.DoDamge(150.0f, 1, 0);
    frame();
    ASSERT_TRUE(e.isDead);
    e.health = -500.0f;
    // Death hid the object, so it is switched on again to let its update run with health far below
    // zero. Only isDead now stands between it and a second body.
    e.object().setActive(true);
    frame();
    frame();
    EXPECT_EQ(liveNamed("DeadBody(Clone)"), 1);
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
}

TEST_F(EnemyDeathTest, BurnedFlagLeavesOneBurnedBodyThenClears)
{
    EnemyStates& first = victim({true, false, false});
    EnemyStates& second = victim({true, false, false}, {6, 0, 3});
    // The flag is static and so shared by all characters. The first death uses it up, which leaves
    // the second victim with an ordinary body.
    EnemyStates::Burned = true;
    kill(first);
    EXPECT_FALSE(EnemyStates::Burned);
    kill(second);
    EXPECT_EQ(liveNamed("BurnedBody(Clone)"), 1);
    EXPECT_EQ(liveNamed("DeadBody(Clone)"), 1);
}

TEST_F(EnemyDeathTest, SecondRocketWithinTheCooldownStillBurnsTheNextBody)
{
    EnemyStates& e = victim({true, false, false});
    e.DoDamge(40.0f, 1, 0);
    // A second rocket: ignored by the cooldown, but it marks the body burned.
    EnemyStates::Burned = true;
    e.DoDamge(100.0f, 1, 0);
    EXPECT_FLOAT_EQ(e.health, 60.0f);
    advance(1.1f);
    // Health goes from 60 to -40. The flag set by the ignored hit is still up, because it is
    // cleared by a death and not by the passing of time.
    kill(e);
    EXPECT_EQ(liveNamed("BurnedBody(Clone)"), 1);
}

TEST_F(EnemyDeathTest, MissingTemplatesSpawnNothingButTheCharacterStillGoes)
{
    EnemyStates& e = victim({true, false, false});
    e.deadBody = nullptr;
    e.BurnedBody = nullptr;
    e.CashTemplate = nullptr;
    // With no burned template there is nothing to copy, yet the flag must still be cleared or it
    // would pass to the next character that dies.
    EnemyStates::Burned = true;
    kill(e);
    EXPECT_FALSE(e.object().activeSelf());
    EXPECT_FALSE(EnemyStates::Burned);
    EXPECT_EQ(world.find("Cash(Clone)"), nullptr);
}

TEST_F(EnemyDeathTest, PedestrianWithControllerIsResetForTheTrafficPackage)
{
    EnemyStates& e = victim({false, true, false});
    auto& controller = world.create("PedestrianController").add<StandIn>();
    auto& traffic = world.create("TrafficAI").add<StandIn>();
    e.pControl = controller;
    e.tsTraffic = traffic;
    e.canFight = true;
    // Two hits of 60 take health from 100 to 40 and then to -20. The first also disables the
    // controller, so finding it enabled at the end shows that the reset did it.
    e.DoDamge(60.0f, 1, 0);
    ASSERT_FALSE(controller.enabled());
    EXPECT_TRUE(e.isinitialized);
    advance(1.1f);
    e.DoDamge(60.0f, 1, 0);
    frame();

    EXPECT_FALSE(e.object().activeSelf());
    // The object is hidden and a body lies in the world, but the state is that of a living
    // character, ready to be activated again.
    EXPECT_FLOAT_EQ(e.health, 100.0f);
    EXPECT_FALSE(e.isDead);
    EXPECT_FALSE(e.isinitialized);
    EXPECT_FALSE(e.isInvicible);
    EXPECT_FALSE(e.heroPower);
    EXPECT_FLOAT_EQ(e.attackStarted, -1.0f);
    EXPECT_TRUE(animatorOf(e).applyRootMotion());
    EXPECT_TRUE(controller.enabled());
    EXPECT_TRUE(traffic.enabled());
    // Kept as they were.
    EXPECT_TRUE(e.canFight);
    EXPECT_TRUE(e.target);
    EXPECT_EQ(liveNamed("DeadBody(Clone)"), 1);
}

TEST_F(EnemyDeathTest, PedestrianWithoutControllerIsNotReset)
{
    EnemyStates& e = victim({false, true, false});
    kill(e);
    // With no pControl set there is no reset, so isDead, isinitialized and the spent health all
    // stay as death left them.
    EXPECT_TRUE(e.isDead);
    EXPECT_TRUE(e.isinitialized);
    EXPECT_LE(e.health, 0.0f);
}

TEST_F(EnemyDeathTest, RagdollIsVirtualForSpecialisedCharacters)
{
    struct Counting : EnemyStates {
        int deaths = 0;
        // Counts and does nothing else. The object staying active afterwards shows that hiding it
        // belongs to the step replaced here.
        void EnableRagdoll() override { ++deaths; }
    };
    SceneObject& o = world.create("Special");
    auto& e = o.add<Counting>();
    e.Enemy = true;
    e.isinitialized = true;
    frame();
    e.health = 0.0f;
    // Health stays at 0 for all three frames, so a count of one also shows that later updates do
    // not repeat the death.
    frames(3);
    EXPECT_EQ(e.deaths, 1);
    EXPECT_TRUE(o.activeSelf());
}

} // namespace
} // namespace dt::test
