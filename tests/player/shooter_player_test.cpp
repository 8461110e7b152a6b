#include "shooter_fixture.h"

#include "platform/kit/kit_health_display.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "player/shooter_pickups.h"
#include "player/shooter_player.h"

namespace dt::test {
namespace {

// An attacker's animator: just its "Punch".
std::shared_ptr<const AnimatorController> punchingController()
{
    // Built on first use, then shared unchanged by every attacker's animator.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Punch", ParameterType::Bool}};
        AnimatorLayer base;
        base.states = {AnimationState{"Punch", 1.0f, true}};
        c->layers = {base};
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

class ShooterPlayerTest : public ShooterTest {
protected:
    void SetUp() override
    {
        ShooterTest::SetUp();
        player = &buildKitPlayer(world, templates(), {0, 0, 0});
        frame();
        anim = player->animator.get();
        ASSERT_NE(anim, nullptr);
    }

    // Keeps walking forward while frames pass.
    void walk()
    {
        player->horizontalInput = -1.0f;
        frame();
    }

    // The fist hangs under an enemy whose animator is already punching, because the player looks
    // up the attacker's animator from the fist that hit it. Each call makes a new enemy and points
    // attacker at it.
    Collider& enemyFist()
    {
        SceneObject& enemy = world.create("Enemy");
        attacker = &enemy.add<Animator>(punchingController());
        attacker->setBool("Punch", true);
        return fist("C_HitBox", &enemy);
    }

    // Counts the melee flags that are on, so a test can tell one attack from several at once or
    // none.
    int attacksShown() const
    {
        int shown = 0;
        for (const std::string& name : player->MeleeString)
            shown += anim->getBool(name) ? 1 : 0;
        return shown;
    }

    ShooterPlayer* player = nullptr;
    Animator* anim = nullptr;
    Animator* attacker = nullptr;
};

TEST_F(ShooterPlayerTest, TwoFistsWithinTheHurtTimeCostTwoHitPointsAndOneReaction)
{
    Collider& hit = enemyFist();
    enter(*player, hit);
    EXPECT_TRUE(anim->getBool("Hit"));
    EXPECT_TRUE(player->hitSound->isPlaying());
    advance(0.5f);
    // There was no leave in between, yet this entry costs a point too: the player counts each
    // entry, unlike the kit enemy. The reaction from the first is still running and is not
    // restarted.
    enter(*player, hit);
    EXPECT_EQ(player->hitPoints, 98);
    EXPECT_EQ(player->_aiAnimator.get(), attacker);
    // The reaction ends 0.8 s after the first fist; a second one would run to 1.3 s.
    advance(0.35f);
    EXPECT_FALSE(player->Once);
    EXPECT_FALSE(anim->getBool("Hit"));
}

TEST_F(ShooterPlayerTest, AFistAfterTheHurtTimeReactsAgain)
{
    Collider& hit = enemyFist();
    enter(*player, hit);
    // 0.9 s is past the 0.8 s reaction, so the next fist finds the player ready to react again.
    advance(0.9f);
    ASSERT_FALSE(player->Once);
    enter(*player, hit);
    EXPECT_TRUE(player->Once);
    EXPECT_TRUE(anim->getBool("Hit"));
    EXPECT_EQ(player->hitPoints, 98);
}

TEST_F(ShooterPlayerTest, AMovingPlayerLosesHitPointsWithoutReacting)
{
    Collider& hit = enemyFist();
    walk();
    // The reaction depends on the animator's "Forward" value, so the test first makes sure the
    // walk has reached it.
    ASSERT_NE(anim->getFloat("Forward"), 0.0f);
    enter(*player, hit);
    walk();
    enter(*player, hit);
    EXPECT_EQ(player->hitPoints, 98);
    EXPECT_FALSE(player->Once);
    EXPECT_FALSE(anim->getBool("Hit"));
    EXPECT_FALSE(player->hitSound->isPlaying());
}

TEST_F(ShooterPlayerTest, OtherCollidersDoNotHurt)
{
    // "HitBox" is the tag of the player's own fists, which must not hurt the player.
    enter(*player, fist("HitBox"));
    enter(*player, fist("Untagged"));
    EXPECT_EQ(player->hitPoints, KitPlayer::maxHitPoints);
}

struct FistCase {
    const char* label;
    int startHitPoints;
    int fists;
    bool alive;
};

// The death check is "1 or less", one fist before the kit's own 0.
const FistCase fistCases[] = {
    {"From100The98thLeavesTwo", 100, 98, true},
    {"From100The99thKills", 100, 99, false},
    {"From3OneLeavesTwo", 3, 1, true},
    {"From2OneKills", 2, 1, false},
};

class ShooterPlayerFistTest : public ShooterPlayerTest, public ::testing::WithParamInterface<FistCase> {};

TEST_P(ShooterPlayerFistTest, DiesWhenAFistLeavesOneHitPointOrLess)
{
    const FistCase& c = GetParam();
    player->hitPoints = c.startHitPoints;
    Collider& hit = enemyFist();
    for (int i = 0; i < c.fists; ++i)
        enter(*player, hit);
    EXPECT_EQ(player->alive(), c.alive);
    // The death check leaves the total alone: 99 fists from 100 leave 1, not 0, although the
    // player is dead.
    EXPECT_EQ(player->hitPoints, c.startHitPoints - c.fists);
}

INSTANTIATE_TEST_SUITE_P(ShooterPlayer, ShooterPlayerFistTest, ::testing::ValuesIn(fistCases));

TEST_F(ShooterPlayerTest, APunchWhileStandingPlaysOneAttackForItsTime)
{
    // Called by its bound name, the way a button on screen reaches it.
    world.call(*player, "OnPointerClick_punch");
    EXPECT_TRUE(player->PunchActive);
    // Which attack gets picked is left open; the index just has to be valid, and its flag has to
    // be the single one showing.
    ASSERT_GE(player->Melee, 0);
    ASSERT_LT(player->Melee, ShooterPlayer::attackChoices);
    EXPECT_TRUE(anim->getBool(player->MeleeString[static_cast<std::size_t>(player->Melee)]));
    EXPECT_EQ(attacksShown(), 1);
    // An attack lasts 0.9 s, so 0.95 s is just past its end.
    advance(0.95f);
    EXPECT_FALSE(player->PunchActive);
    EXPECT_EQ(attacksShown(), 0);
}

TEST_F(ShooterPlayerTest, APunchDuringAnAttackIsIgnored)
{
    world.call(*player, "OnPointerClick_punch");
    advance(0.5f);
    world.call(*player, "OnPointerClick_punch");
    // A second attack would still be on until 1.4 s.
    advance(0.45f);
    EXPECT_FALSE(player->PunchActive);
    EXPECT_EQ(attacksShown(), 0);
}

TEST_F(ShooterPlayerTest, APunchWhileWalkingDoesNothing)
{
    walk();
    world.call(*player, "OnPointerClick_punch");
    EXPECT_FALSE(player->PunchActive);
    EXPECT_EQ(attacksShown(), 0);
    // No delayed call may be waiting either, or the attack would start later, after these checks
    // had passed.
    EXPECT_FALSE(player->isInvoking("MeleeAttackActive"));
}

TEST_F(ShooterPlayerTest, AnAttackShowsTheFistAndHidesItAgain)
{
    // The attack animation shows the fist, which strikes and pulls back.
    SceneObject& box = *player->hitBoxes.front();
    world.call(*player, "OnPointerClick_punch");
    bool shown = false;
    // Sixty frames are one second, longer than the attack. The fist shows for just part of that
    // time, so it is looked at after every frame.
    for (int i = 0; i < 60; ++i) {
        frame();
        shown = shown || box.activeSelf();
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(box.activeSelf());
}

TEST_F(ShooterPlayerTest, KickButtonsOnlyMarkTheKick)
{
    world.call(*player, "OnPointerClick_Kick");
    // A kick press sets its own flag and starts no punch; moving the pointer off clears it.
    EXPECT_TRUE(player->kickActive);
    EXPECT_FALSE(player->PunchActive);
    world.call(*player, "OnPointerExit_Kick");
    EXPECT_FALSE(player->kickActive);
}

TEST_F(ShooterPlayerTest, AnimationEventsClearTheHurtAndMarkIdle)
{
    // Set by hand, so that the event has something to clear.
    anim->setBool("Hit", true);
    world.call(*player, "HitBoolFalse");
    EXPECT_FALSE(anim->getBool("Hit"));
    world.call(*player, "IdleStateChange");
    EXPECT_TRUE(anim->getBool("IdleState"));
}

TEST_F(ShooterPlayerTest, CashPaysOnceHoweverManyCollidersItTouches)
{
    SceneObject& cash = instantiate(world, *makeTemplate("Cash", [](SceneObject& o) { o.setTag("Cash"); }));
    Ref<SceneObject> lying = cash;
    auto& pickups = *player->object().get<ShooterPickups>();
    Collider& note = cash.add<Collider>(sphereShape(0.4f));
    enter(pickups, note);
    enter(pickups, note);
    EXPECT_EQ(engine.preferences().getInt("Coin"), ShooterPickups::cashValue);
    EXPECT_TRUE(pickups.CashPickUp->isPlaying());
    frame();
    EXPECT_FALSE(lying);
}

TEST_F(ShooterPlayerTest, TheEndPointCompletesTheLevelOnce)
{
    GameController& controller = world.create("GameController").add<GameController>();
    SceneObject& panel = hidden("CompletePanel");
    controller.CompletePanel = panel;
    frame();
    auto& pickups = *player->object().get<ShooterPickups>();
    SceneObject& end = world.create("EndPoint");
    end.setTag("CompletePoint");
    Collider& zone = end.add<Collider>(boxShape({3, 3, 3}));
    enter(pickups, zone);
    advance(0.5f);
    // The second entry comes before the panel has opened, when a repeated completion could still
    // be queued.
    enter(pickups, zone);
    advance(0.6f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(GameController::LevelCompleted);
    // The panel is closed by hand at 1.1 s. Had the entry at 0.5 s queued its own opening, the
    // panel would be back within the next second.
    panel.setActive(false);
    advance(1.0f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ShooterPlayerTest, TheHealthBarOnScreenFollowsTheHitPoints)
{
    SceneObject& hud = world.create("Hud");
    Image& fill = hud.add<Image>();
    hud.add<KitHealthDisplay>().fill = fill;
    frame();
    player->changeHitPoints(-25);
    // No frame passes between the change and the check, so the display has to update during the
    // change. 75 of 100 gives 0.75.
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.75f);
    // 75 - 100 would fall below zero; the bar stops at empty.
    player->changeHitPoints(-100);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.0f);
}

// Answers a delayed call of its own, to show how game time runs.
class TimerProbe : public Component {
public:
    // The name given here is the one invoke() looks up.
    static void bindOperations(OperationTable& t) { t.add("Ring", &TimerProbe::Ring); }
    void Ring() { rung = true; }
    bool rung = false;
};

class ShooterPlayerDeathTest : public ShooterPlayerTest {
protected:
    void SetUp() override
    {
        ShooterPlayerTest::SetUp();
        SceneObject& c = world.create("GameController");
        controller = &c.add<GameController>();
        failPanel = &world.create("FailPanel");
        // Hidden at the start, so finding it active later proves that the controller opened it.
        failPanel->setActive(false);
        controller->FailPanel = *failPanel;
        // Counts how often the death is announced, which shows whether the death step ran more
        // than once.
        hub->PlayerDied.subscribe(*player, [this] { ++diedEvents; });
        frame();
    }

    GameController* controller = nullptr;
    SceneObject* failPanel = nullptr;
    int diedEvents = 0;
};

TEST_F(ShooterPlayerDeathTest, DeathStopsThePlayerAndTheAttacker)
{
    Collider& hit = enemyFist();
    player->StartAiming();
    player->hitPoints = 2;
    enter(*player, hit);

    EXPECT_FALSE(player->alive());
    EXPECT_FALSE(player->characterCollider->enabled());
    EXPECT_FALSE(player->aiming());
    EXPECT_FALSE(anim->getBool("Aiming"));
    EXPECT_FALSE(attacker->getBool("Punch"));
    EXPECT_EQ(diedEvents, 1);
    EXPECT_TRUE(player->deathSound->isPlaying());
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), ShooterPlayer::slowMotionScale);
    frame();
    EXPECT_TRUE(anim->isInState(0, "Death"));
}

TEST_F(ShooterPlayerDeathTest, TheDeathStepRunsOnce)
{
    player->Die();
    engine.clock().setTimeScale(1.0f);
    player->Die();
    player->changeHitPoints(-100);
    EXPECT_EQ(diedEvents, 1);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);
}

TEST_F(ShooterPlayerDeathTest, ADrivingPlayerDiesWithoutTheFall)
{
    player->driving = true;
    player->Die();
    frame();
    EXPECT_FALSE(anim->isInState(0, "Death"));
    EXPECT_EQ(diedEvents, 1);
}

TEST_F(ShooterPlayerDeathTest, AGrenadeInTheHandIsNotThrownByTheDead)
{
    player->ThrowGrenade();
    // Makes sure the throw had really begun, or the missing grenade below would prove nothing.
    ASSERT_TRUE(player->throwingGrenade());
    player->Die();
    EXPECT_FALSE(player->throwingGrenade());
    // Even at the slowed pace after death, a throw that was still pending gets time to go off.
    advance(3.0f);
    EXPECT_EQ(liveNamed("KitGrenade(Clone)"), 0);
}

TEST_F(ShooterPlayerDeathTest, SlowMotionRunsEveryGameTimerFiveTimesSlower)
{
    auto& probe = world.create("Probe").add<TimerProbe>();
    frame();
    player->Die();
    probe.invoke("Ring", 1.0f);

    advance(0.95f);
    EXPECT_FALSE(player->DeathCamera->activeSelf());
    advance(0.1f);
    EXPECT_TRUE(player->DeathCamera->activeSelf());

    advance(3.85f);
    EXPECT_FALSE(probe.rung);
    EXPECT_FALSE(failPanel->activeSelf());
    advance(0.1f);
    EXPECT_TRUE(probe.rung);
    EXPECT_TRUE(failPanel->activeSelf());

    advance(4.9f);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), ShooterPlayer::slowMotionScale);
    advance(0.1f);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);
}

} // namespace
} // namespace dt::test
