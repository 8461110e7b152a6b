#include "shooter_fixture.h"

#include "platform/input/input.h"
#include "platform/kit/kit_player.h"
#include "player/shooter_enemy.h"
#include "player/shooter_health_bar.h"
#include "player/shooter_mobile_input.h"
#include "player/shooter_player.h"
#include "player/shooter_zombie.h"

namespace dt::test {
namespace {

class ShooterFightersTest : public ShooterTest {
protected:
    template <class Fighter>
    Fighter& spawn(const TemplateRef& blueprint, glm::vec3 position = {0, 0, 0})
    {
        SceneObject& o = instantiate(world, *blueprint, Pose{position, {1, 0, 0, 0}});
        frame();
        return *o.get<Fighter>();
    }

    // The player's fist as the physics sees it: shown inside the body, then
    // pulled out again.
    void punch(KitFighter& target)
    {
        // The fist is created by the first punch and reused by later ones, so repeated punches are
        // the same collider coming back, not new ones.
        if (!playerFist) {
            SceneObject& f = world.create("FistHitBox");
            f.setTag("HitBox");
            f.add<Collider>(sphereShape(0.3f)).setTrigger(true);
            playerFist = &f;
        }
        // The fist appears 1.2 above the target's origin, for long enough that physics reports the
        // contact. It then drops below the ground for three more frames, so the exit is reported
        // too; without that exit the next punch would not count.
        playerFist->transform().setPosition(target.transform().position() + glm::vec3(0, 1.2f, 0));
        frames(3);
        playerFist->transform().setPosition({0, -40, 0});
        frames(3);
    }

    // Dereferences the lookup directly, so the fighter must have a health bar on itself or below
    // it.
    ShooterHealthBar& barOf(KitFighter& f) { return *f.object().getInChildren<ShooterHealthBar>(); }

    SceneObject* playerFist = nullptr;
};

TEST_F(ShooterFightersTest, EachFistTakesTwoHitPointsFromAKitEnemy)
{
    auto& enemy = spawn<ShooterEnemy>(templates().enemy);
    // No hit point total in this test is -1, so a callback that never ran would be told apart from
    // one that did.
    int heard = -1;
    enemy.hitPointsChanged.subscribe(enemy, [&](int hp) { heard = hp; });
    punch(enemy);
    punch(enemy);
    // Two fists at 2 points each: 100 - 2 - 2 = 96. The event must carry the same total as the
    // field.
    EXPECT_EQ(enemy.hitPoints, 96);
    EXPECT_EQ(heard, 96);
    EXPECT_FALSE(enemy.Once);
}

TEST_F(ShooterFightersTest, AFistCountsOnceUntilItLeaves)
{
    auto& enemy = spawn<ShooterEnemy>(templates().enemy);
    Collider& f = fist("HitBox");
    enter(enemy, f);
    // The second entry comes without a leave between, so it costs nothing: 100 goes to 98 and
    // stays there. After the leave below, the same collider counts again and 98 becomes 96.
    enter(enemy, f);
    EXPECT_EQ(enemy.hitPoints, 98);
    leave(enemy, f);
    enter(enemy, f);
    EXPECT_EQ(enemy.hitPoints, 96);
    // "C_HitBox" is the tag of the fists that hurt the player, so a fighter ignores it.
    enter(enemy, fist("C_HitBox"));
    EXPECT_EQ(enemy.hitPoints, 96);
}

TEST_F(ShooterFightersTest, TheFiftiethFistFloorsAKitEnemyForGood)
{
    auto& enemy = spawn<ShooterEnemy>(templates().enemy);
    // The object is destroyed later in the test, which would leave a plain reference dangling; the
    // Ref turns false instead.
    Ref<SceneObject> body = enemy.object();
    // 4 points are what 48 fists leave of 100. The 49th leaves 2 and the fighter lives; the 50th
    // leaves 0 and it falls.
    enemy.hitPoints = 4;
    punch(enemy);
    EXPECT_FALSE(enemy.dead());
    punch(enemy);
    EXPECT_TRUE(enemy.dead());
    EXPECT_EQ(enemy.state(), KitFighterState::Death);
    // The body takes no more blows and leaves after a while.
    punch(enemy);
    EXPECT_EQ(enemy.hitPoints, 0);
    // The extra punch has already used up some frames since the death, so this wait ends past the
    // corpse's time rather than right on it.
    advance(enemy.corpseSeconds);
    EXPECT_FALSE(body);
}

TEST_F(ShooterFightersTest, AZombieFlooredByFistsDropsItsCashOnce)
{
    auto& zombie = spawn<ShooterZombie>(templates().zombie, {3, 0, 2});
    // The counts below rest on this value: three fists leave 100 - 75 = 25, and the fourth reaches
    // 0.
    ASSERT_EQ(zombie.Damage, 25);
    for (int i = 0; i < 3; ++i)
        punch(zombie);
    EXPECT_EQ(zombie.hitPoints, 25);
    EXPECT_EQ(liveNamed("Cash(Clone)"), 0);
    EXPECT_FALSE(zombie.DeathSound->isPlaying());

    // Taken before the killing blow, so the cash is compared with where the zombie stood when it
    // was struck.
    const glm::vec3 where = zombie.transform().position();
    punch(zombie);
    EXPECT_TRUE(zombie.dead());
    EXPECT_TRUE(zombie.DeathSound->isPlaying());
    SceneObject* cash = world.find("Cash(Clone)");
    ASSERT_NE(cash, nullptr);
    EXPECT_NEAR(glm::distance(cash->transform().position(), where), 0.0f, 0.05f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(cash->transform().rotation(), zombie.CashPrepab->pose.rotation)), 1.0f, 1e-5f);

    // A blow to the dead body must not pay out a second time.
    punch(zombie);
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
}

TEST_F(ShooterFightersTest, AZombieFlinchesAndBleedsAtEveryFist)
{
    auto& zombie = spawn<ShooterZombie>(templates().zombie);
    Collider& f = fist("HitBox");
    enter(zombie, f);
    // No frame has passed since the entry, so the flinch and the blood must start inside the
    // trigger handler itself.
    EXPECT_TRUE(zombie.animator->isInState(0, "Hit"));
    EXPECT_TRUE(zombie.bloodEffect->activeSelf());
    EXPECT_EQ(zombie.hitPoints, 75);
}

TEST_F(ShooterFightersTest, HealthBarsFollowTheHitPointsAndFlinch)
{
    auto& enemy = spawn<ShooterEnemy>(templates().enemy, {-3, 0, 0});
    auto& zombie = spawn<ShooterZombie>(templates().zombie, {3, 0, 0});
    // One collider can strike both fighters, 6 apart, because enter() bypasses physics.
    Collider& f = fist("HitBox");
    enter(enemy, f);
    enter(zombie, f);
    frame();
    EXPECT_TRUE(barOf(enemy).get<Animator>()->isInState(0, "Hit"));
    EXPECT_TRUE(barOf(zombie).get<Animator>()->isInState(0, "Hit1"));
    // One fist leaves the enemy 98 of 100 and the zombie 75 of 100. The zombie's bar is read from
    // the x scale of its fill, which shows the fraction as a width.
    EXPECT_FLOAT_EQ(barOf(enemy).shownFraction(), 0.98f);
    EXPECT_FLOAT_EQ(barOf(zombie).fill->transform().localScale().x, 0.75f);
}

struct RemovalCase {
    const char* label;
    const char* tag;
    float distance;
    bool removed;
};

// 49 and 51 sit either side of the limit of 50. The enemy at 80 is well beyond it and stays, so
// the tag matters as well as the distance.
const RemovalCase removalCases[] = {
    {"PoliceBeyondFifty", "PoliceMan", 51.0f, true},
    {"PoliceWithinFifty", "PoliceMan", 49.0f, false},
    {"EnemyFarAway", "Enemy", 80.0f, false},
};

class ShooterPoliceRemovalTest : public ShooterFightersTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ShooterPoliceRemovalTest, OnlyPoliceLeftFarBehindAreRemoved)
{
    const RemovalCase& c = GetParam();
    world.create("Stranger").setTag("Player");
    SceneObject& enemy = instantiate(world, *templates().police, Pose{{c.distance, 0, 0}, {1, 0, 0, 0}});
    enemy.setTag(c.tag);
    Ref<SceneObject> body = enemy;
    frames(2);
    EXPECT_EQ(!body, c.removed);
}

INSTANTIATE_TEST_SUITE_P(ShooterFighters, ShooterPoliceRemovalTest, ::testing::ValuesIn(removalCases));

TEST_F(ShooterFightersTest, KitFightersChaseAndPunchThePlayer)
{
    ShooterPlayer& player = buildKitPlayer(world, templates(), {0, 0, 0});
    auto& zombie = spawn<ShooterZombie>(templates().zombie, {0, 0, 6});
    advance(1.0f);
    EXPECT_EQ(zombie.state(), KitFighterState::Chase);
    advance(4.0f);
    EXPECT_EQ(zombie.state(), KitFighterState::Attack);
    advance(3.0f);
    EXPECT_LT(player.hitPoints, KitPlayer::maxHitPoints);
    player.Die();
    engine.clock().setTimeScale(1.0f);
    frame();
    EXPECT_EQ(zombie.state(), KitFighterState::Idle);
    EXPECT_FALSE(zombie.animator->getBool("Punch"));
}

struct LockCase {
    const char* label;
    const char* flag; // null: nothing holds the input
};

const LockCase lockCases[] = {
    {"Free", nullptr},  {"Punch1", "Punch1"}, {"Punch2", "Punch2"},           {"Kick1", "Kick1"},
    {"Kick2", "Kick2"}, {"Hit", "Hit"},       {"BombPlating", "BombPlating"},
};

class ShooterMobileInputTest : public ShooterFightersTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ShooterMobileInputTest, AttacksAndHurtHoldTheLastMovementInputs)
{
    const LockCase& c = GetParam();
    ShooterPlayer& player = buildKitPlayer(world, templates(), {0, 0, 0});
    auto& reader = world.create("MobileInput").add<ShooterMobileInput>();
    engine.input().setAxis("Horizontal", 0.25f);
    engine.input().setAxis("Vertical", 0.5f);
    frame();
    ASSERT_EQ(reader.PlayerAnim.get(), player.animator.get());
    ASSERT_FLOAT_EQ(player.verticalInput, 0.25f);
    ASSERT_FLOAT_EQ(player.horizontalInput, -0.5f);

    if (c.flag)
        player.animator->setBool(c.flag, true);
    engine.input().setAxis("Horizontal", -1.0f);
    engine.input().setAxis("Vertical", 0.0f);
    engine.input().setAxis(reader.RunKey, 1.0f);
    frame();
    EXPECT_FLOAT_EQ(player.verticalInput, c.flag ? 0.25f : -1.0f);
    EXPECT_FLOAT_EQ(player.horizontalInput, c.flag ? -0.5f : 0.0f);
    EXPECT_EQ(player.running, c.flag == nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShooterFighters, ShooterMobileInputTest, ::testing::ValuesIn(lockCases));

} // namespace
} // namespace dt::test
