#include "enemy_fixture.h"

#include <glm/gtx/norm.hpp>

#include <set>

namespace dt::test {
namespace {

class EnemyStatesTest : public EnemyTest {
protected:
    // A gangster and a player `gap` units apart along +z, both started.
    EnemyStates& engaged(float gap, bool shooter = false)
    {
        playerObject = &player({0, 0, gap});
        EnemyStates& e = gangster({0, 0, 0}, shooter);
        frame();
        return e;
    }

    SceneObject* playerObject = nullptr;
};

TEST_F(EnemyStatesTest, StartSetsHealthCooldownAndFindsItsParts)
{
    // Burned is static and so shared by all enemies. It is raised here, like the odd health of 3
    // below, to prove that starting an enemy resets it.
    EnemyStates::Burned = true;
    SceneObject& p = player({0, 0, 20});
    EnemyStates& dormant = character("Walker", {5, 0, 0});
    dormant.health = 3.0f;
    EnemyStates& hostile = gangster({0, 0, 0});
    frame();

    EXPECT_FLOAT_EQ(dormant.health, 100.0f);
    EXPECT_FLOAT_EQ(dormant.attackStarted, -1.0f);
    EXPECT_EQ(dormant.anim.get(), dormant.object().get<Animator>());
    EXPECT_EQ(dormant.rigid.get(), dormant.object().get<RigidBody>());
    // A player is in the scene, yet a plain character takes no target at its start; only the
    // gangster does.
    EXPECT_FALSE(dormant.target);
    EXPECT_FALSE(EnemyStates::Burned);

    // Engaged from the start: the first attack waits about 2 s.
    EXPECT_EQ(hostile.target.get(), &p);
    EXPECT_FALSE(animatorOf(hostile).applyRootMotion());
    EXPECT_NEAR(hostile.attackStarted, 2.0f, 0.02f);
}

TEST_F(EnemyStatesTest, GangsterWithoutAPlayerDoesNothing)
{
    EnemyStates& e = gangster({0, 0, 0});
    e.health = 0.0f;
    frame();
    frame();
    EXPECT_FALSE(e.target);
    EXPECT_FALSE(e.isDead);
    EXPECT_TRUE(e.object().activeSelf());
}

struct RangeCase {
    const char* label;
    float gap;
    bool engages;
};

const RangeCase rangeCases[] = {
    {"JustInside", 14.9f, true},
    {"Exactly15", 15.0f, false},
    {"FarAway", 40.0f, false},
};

class EnemyEngagementTest : public EnemyStatesTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(EnemyEngagementTest, FightsOnlyBelowFifteenUnits)
{
    const RangeCase& c = GetParam();
    EnemyStates& e = engaged(c.gap);
    // A sideways velocity that a chase straight along +z would not produce, so finding it
    // unchanged shows that the enemy left the body alone.
    bodyOf(e).setVelocity({1, 0, 0});
    e.FightSystem();
    EXPECT_EQ(e.follow, c.engages);
    EXPECT_EQ(e.continueFighting, c.engages);
    // Out of reach the character keeps whatever velocity it had.
    if (!c.engages) {
        EXPECT_EQ(bodyOf(e).velocity(), glm::vec3(1, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyDistances, EnemyEngagementTest, ::testing::ValuesIn(rangeCases));

// One chase decision. The speed before the call matters because between the limits the old speed
// stays. A fighter runs at 4 above 4 units and walks at 2 below 3, so at 3.5 it keeps whichever it
// had; a shooter switches at 5 and keeps its speed at exactly 5.
struct SpeedCase {
    const char* label;
    bool shooter;
    float gap;
    float speedBefore;
    float speedAfter;
};

const SpeedCase speedCases[] = {
    {"MeleeFarRuns", false, 10.0f, 2.0f, 4.0f},           {"MeleeJustAbove4Runs", false, 4.01f, 2.0f, 4.0f},
    {"MeleeAt3Point5KeepsFast", false, 3.5f, 4.0f, 4.0f}, {"MeleeAt3Point5KeepsSlow", false, 3.5f, 2.0f, 2.0f},
    {"MeleeBelow3Walks", false, 2.0f, 4.0f, 2.0f},        {"ShooterAbove5Runs", true, 6.0f, 2.0f, 4.0f},
    {"ShooterBelow5Walks", true, 4.9f, 4.0f, 2.0f},       {"ShooterAtExactly5Keeps", true, 5.0f, 2.0f, 2.0f},
};

class EnemyChaseTest : public EnemyStatesTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(EnemyChaseTest, ChaseSpeedFollowsTheDistanceThresholds)
{
    const SpeedCase& c = GetParam();
    EnemyStates& e = engaged(c.gap, c.shooter);
    // Smaller than each shooter gap in the table, so the shooter chases instead of stopping to
    // fire.
    e.shootingDistance = 1.0f;
    e.runSpeed = c.speedBefore;
    // Puts the stored distance at the table's exact number, whatever the starting frame left
    // there; cases such as 4.01 would not survive a small drift.
    e.distance = c.gap;
    if (c.shooter)
        e.ShootingSystem();
    else
        e.FightSystem();

    EXPECT_FLOAT_EQ(e.runSpeed, c.speedAfter);
    EXPECT_TRUE(e.follow);
    EXPECT_FALSE(e.attacking);
    EXPECT_TRUE(e.canMoveAnim);
    const glm::vec3 v = bodyOf(e).velocity();
    EXPECT_NEAR(v.z, c.speedAfter, 1e-4f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    // The animator gets the same 4.5 whether the enemy walks or runs; only the body's velocity
    // follows runSpeed.
    EXPECT_FLOAT_EQ(animatorOf(e).getFloat("Speed"), 4.5f);
    EXPECT_FALSE(animatorOf(e).getBool("FightIdle"));
}

INSTANTIATE_TEST_SUITE_P(EnemyThresholds, EnemyChaseTest, ::testing::ValuesIn(speedCases));

TEST_F(EnemyStatesTest, ChaseNeverAimsUpwardsAndStaysUpright)
{
    EnemyStates& e = engaged(6.0f);
    // The player is now 3 up and 6 ahead. The upward part has to be dropped before the heading is
    // scaled to the run speed, otherwise the level velocity would come out shorter than 4.
    playerObject->transform().setPosition({0, 3, 6});
    e.FightSystem();

    const glm::vec3 v = bodyOf(e).velocity();
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_NEAR(glm::length(v), 4.0f, 1e-4f);
    EXPECT_NEAR(e.transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_GT(e.transform().forward().z, 0.99f);

    // A lower player is treated differently: the downward part stays in the heading, and the total
    // speed is still 4.
    playerObject->transform().setPosition({0, -2, 6});
    e.FightSystem();
    EXPECT_LT(bodyOf(e).velocity().y, 0.0f);
    EXPECT_NEAR(glm::length(bodyOf(e).velocity()), 4.0f, 1e-4f);
}

TEST_F(EnemyStatesTest, ChaseOnThePlayerIsZeroVelocityInsteadOfNaN)
{
    // Straight below the player: the level heading is empty.
    EnemyStates& e = engaged(0.0f);
    // With a reach of 0.5, a player 2 units overhead is too far to shoot at, so the call takes the
    // chase branch, where the heading is worked out.
    e.shootingDistance = 0.5f;
    e.canFight = false;
    e.canShoot = true;
    playerObject->transform().setPosition({0, 2, 0});
    e.ShootingSystem();
    EXPECT_TRUE(e.follow);
    // Normalising a zero vector gives NaN, and a NaN component would fail this comparison.
    EXPECT_EQ(bodyOf(e).velocity(), glm::vec3(0.0f));
}

struct AttackRangeCase {
    const char* label;
    float gap;
    bool inRange;
    bool stepsBack = false;
};

const AttackRangeCase meleeRangeCases[] = {
    {"Touching", 0.5f, true, true},
    {"AtArmsLength", 0.9f, true},
    {"Exactly1", 1.0f, true},
    {"JustOutside", 1.01f, false},
};

class EnemyMeleeRangeTest : public EnemyStatesTest, public ::testing::WithParamInterface<AttackRangeCase> {};

TEST_P(EnemyMeleeRangeTest, StopsAndFacesUpWithinOneUnit)
{
    const AttackRangeCase& c = GetParam();
    EnemyStates& e = engaged(c.gap);
    e.distance = c.gap;
    bodyOf(e).setVelocity({0, 0, 3});
    e.FightSystem();
    EXPECT_EQ(e.attacking, c.inRange);
    EXPECT_EQ(e.follow, !c.inRange);
    if (c.stepsBack) {
        const glm::vec3 toPlayer = playerObject->transform().position() - e.transform().position();
        EXPECT_LT(glm::dot(bodyOf(e).velocity(), toPlayer), 0.0f) << "backs off rather than standing inside the player";
    } else if (c.inRange) {
        EXPECT_EQ(bodyOf(e).velocity(), glm::vec3(0.0f));
    }
    if (c.inRange) {
        EXPECT_FLOAT_EQ(animatorOf(e).getFloat("Speed"), -0.5f);
        EXPECT_FALSE(animatorOf(e).getBool("canMove"));
        EXPECT_TRUE(animatorOf(e).getBool("FightIdle"));
        EXPECT_FALSE(e.canMoveAnim);
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyDistances, EnemyMeleeRangeTest, ::testing::ValuesIn(meleeRangeCases));

TEST_F(EnemyStatesTest, FighterAttacksAboutOnceASecondWithPunchesAndKicks)
{
    EnemyStates& e = engaged(0.8f);
    Animator& a = animatorOf(e);
    std::set<int> moves;
    int attacks = 0;
    int previous = 0;
    // 1800 frames are 30 s. With the first attack at about 2 s and one a second after it, some 28
    // fit; the bounds below leave room because each cooldown ends on a whole frame and so runs
    // slightly long.
    for (int i = 0; i < 60 * 30; ++i) {
        frame();
        const int index = a.getInteger("FightIndex");
        if (index != 0 && previous == 0) {
            ++attacks;
            moves.insert(index);
            // The frame that starts an attack also sets the cooldown back to 1 s, so it is read
            // here at most about a frame old.
            EXPECT_NEAR(e.attackStarted, 1.0f, 0.02f);
        }
        previous = index;
    }
    // The first after about 2 s, then one a second.
    EXPECT_GE(attacks, 26);
    EXPECT_LE(attacks, 29);
    EXPECT_EQ(moves, (std::set<int>{1, 2}));
}

TEST_F(EnemyStatesTest, AttackIndexFallsBackToZeroAfterAQuarterSecond)
{
    EnemyStates& e = engaged(0.8f);
    // A cooldown that has run out makes the direct call strike at once, which gives the waits
    // below a known starting moment. The checks at 0.2 and 0.3 s then bracket the quarter second.
    e.attackStarted = -0.1f;
    e.FightSystem();
    Animator& a = animatorOf(e);
    EXPECT_NE(a.getInteger("FightIndex"), 0);
    advance(0.2f);
    EXPECT_NE(a.getInteger("FightIndex"), 0);
    advance(0.1f);
    EXPECT_EQ(a.getInteger("FightIndex"), 0);
}

TEST_F(EnemyStatesTest, NoAttackBeforeTheCooldownIsBelowZero)
{
    EnemyStates& e = engaged(0.8f);
    e.attackStarted = 0.5f;
    e.FightSystem();
    EXPECT_EQ(animatorOf(e).getInteger("FightIndex"), 0);
    // Being in reach is enough to hold the fighting stance; only the strike itself waits for the
    // cooldown.
    EXPECT_TRUE(e.attacking);
}

TEST_F(EnemyStatesTest, CooldownLandingOnExactlyZeroStillLetsTheNextAttackCome)
{
    EnemyStates& e = engaged(0.8f);
    // Zero already counts as run out: the call strikes and restarts the cooldown at 1 s.
    e.attackStarted = 0.0f;
    e.FightSystem();
    EXPECT_NE(animatorOf(e).getInteger("FightIndex"), 0);
    EXPECT_FLOAT_EQ(e.attackStarted, 1.0f);
}

TEST_F(EnemyStatesTest, FighterThatCanAlsoShootOnlyFightsWithFists)
{
    playerObject = &player({0, 0, 3});
    EnemyStates& e = gangster({0, 0, 0});
    e.canShoot = true;
    // The player is well inside this reach, so the gun would be flagged if the shooting logic ran
    // at all. It stays unflagged because fighting with fists takes precedence.
    e.shootingDistance = 10.0f;
    EnemyGun& gun = world.create("Gun", &e.object()).add<EnemyGun>();
    e.gunE = gun;
    frames(10);
    EXPECT_FALSE(gun.isInRange);
    EXPECT_TRUE(e.follow);
    EXPECT_FLOAT_EQ(e.runSpeed, 2.0f);
}

TEST_F(EnemyStatesTest, ShooterStopsAtItsDistanceAndFlagsTheGun)
{
    EnemyStates& e = engaged(8.0f, true);
    e.shootingDistance = 8.0f;
    EnemyGun& gun = world.create("Gun", &e.object()).add<EnemyGun>();
    e.gunE = gun;
    e.attackStarted = 1.0f;
    e.ShootingSystem();
    EXPECT_TRUE(e.attacking);
    EXPECT_TRUE(gun.isInRange);
    EXPECT_EQ(bodyOf(e).velocity(), glm::vec3(0.0f));
    // "Shoot" waits for the attack cooldown.
    EXPECT_FALSE(animatorOf(e).getBool("Shoot"));
    e.attackStarted = -0.5f;
    e.ShootingSystem();
    EXPECT_TRUE(animatorOf(e).getBool("Shoot"));

    // The stored distance dates from before this move, yet the same call turns to chasing, so the
    // distance is measured anew inside it. "Shoot" stays set during the chase.
    playerObject->transform().setPosition({0, 0, 12});
    e.ShootingSystem();
    EXPECT_TRUE(e.follow);
    EXPECT_FALSE(gun.isInRange);
    EXPECT_TRUE(animatorOf(e).getBool("Shoot"));

    // Out of reach nothing changes, the gun's flag included.
    gun.isInRange = true;
    // The engagement limit looks at the stored distance: the player stands 12 units away, but a
    // stored 15 makes the call return without touching anything.
    e.distance = 15.0f;
    e.ShootingSystem();
    EXPECT_TRUE(gun.isInRange);
}

TEST_F(EnemyStatesTest, ShooterWithoutAGunStillMoves)
{
    // gunE is never set, so both the chase and the halt have to cope with an empty reference.
    EnemyStates& e = engaged(12.0f, true);
    e.shootingDistance = 8.0f;
    frames(3);
    EXPECT_TRUE(e.follow);
    e.distance = 8.0f;
    // The frames above have moved the enemy, so the player is placed 8 units from where it stands
    // now, exactly at its shooting distance.
    playerObject->transform().setPosition(e.transform().position() + glm::vec3(0, 0, 8));
    e.ShootingSystem();
    EXPECT_TRUE(e.attacking);
}

TEST_F(EnemyStatesTest, ChasingGangsterReachesThePlayerThroughPhysics)
{
    ground();
    playerObject = &player({0, 0, 8});
    EnemyStates& e = gangster({0, 0, 0});
    bodyOf(e).setUseGravity(true);
    // From 8 units to 3 at speed 4 takes 1.25 s and from there to 1 at speed 2 another second, so
    // 4 s leave ample time to arrive.
    advance(4.0f);
    EXPECT_TRUE(e.attacking);
    EXPECT_LE(glm::distance(e.transform().position(), playerObject->transform().position()), 1.05f);
}

TEST_F(EnemyStatesTest, PedestrianLeftBeyondReachIsNoLongerSteered)
{
    playerObject = &player({0, 0, 5});
    EnemyStates& walker = character("Walker", {0, 0, 0});
    walker.canFight = true;
    frame();
    // A plain character has no target of its own; being hurt is what makes it chase the player.
    walker.DoDamge(10.0f, 1, 0);
    frames(2);
    EXPECT_TRUE(walker.follow);

    playerObject->transform().setPosition({0, 0, 40});
    frames(2);
    const float stuck = walker.distance;
    // The distance is refreshed only while the stored value is below 15. Once a larger one is
    // stored, the enemy stays out of the fight for good.
    EXPECT_GE(stuck, 15.0f);
    bodyOf(walker).setVelocity({0, 0, 1});
    // Even with the player back beside it, nothing updates its distance.
    playerObject->transform().setPosition(walker.transform().position() + glm::vec3(0, 0, 0.5f));
    frame();
    EXPECT_FLOAT_EQ(walker.distance, stuck);
    EXPECT_FALSE(walker.attacking);
}

} // namespace
} // namespace dt::test
