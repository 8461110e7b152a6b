#include "enemy_fixture.h"

#include "enemies/cycle_ik.h"
#include "enemies/death_anim_play.h"
#include "flow/game_controller.h"
#include "platform/audio/audio_source.h"

#include <memory>

namespace dt::test {
namespace {

class EnemyDeathAnimPlayTest : public EnemyTest {
protected:
    void SetUp() override
    {
        bicycle = &world.create("Bicycle");
        bicycle->transform().setPosition({5, 0, 2});
        bicycle->transform().setEulerAngles({0, 90, 0});
        rider = &world.create("Rider", bicycle);
        rider->setTag("Gangster");
        rider->transform().setLocalPosition({0, 0.4f, 0});
        BodySettings body;
        body.useGravity = false;
        rider->add<RigidBody>(body);
        rider->add<Collider>(capsuleShape(0.35f, 1.4f));
        animator = &rider->add<Animator>(cyclistAnimatorController());
        deathSound =
            &rider->add<AudioSource>(std::make_shared<const AudioClip>(AudioClip{.name = "Fall", .length = 1.0f}));
        SceneObject& legs = world.create("Legs", rider);
        ik = &legs.add<Cycle_IK>();
        sparks = &world.create("HitParticle", rider);
        sparks->setActive(false);
        endPoint = &world.create("EndPoint");
        endPoint->setActive(false);
        cash = makeTemplate(
            "Cash", [](SceneObject& o) { o.setTag("Cash"); }, Pose{{}, fromEulerDegrees({0, 10, 0})});

        death = &rider->add<DeathAnimPlay>();
        death->HitParticle = *sparks;
        death->_Animator = *animator;
        death->agent = rider->add<StandIn>();
        death->CashTemplate = cash;
        death->EndPoint = *endPoint;
        frame();
    }

    // The counting part of one player bullet hit, as the shooter kit's hit step does it.
    void hit()
    {
        // Looked up anew on each hit because the component is removed after the death. Later hits
        // then do nothing.
        if (auto* d = rider->get<DeathAnimPlay>())
            d->CountHit();
    }

    SceneObject* bicycle = nullptr;
    SceneObject* rider = nullptr;
    Animator* animator = nullptr;
    AudioSource* deathSound = nullptr;
    Cycle_IK* ik = nullptr;
    SceneObject* sparks = nullptr;
    SceneObject* endPoint = nullptr;
    TemplateRef cash;
    DeathAnimPlay* death = nullptr;
};

// The killing hit is number 10 minus the start value, so -2 needs 12. A start of 10 or more has
// already passed the mark and never lands on it.
struct CounterCase {
    const char* label;
    int startValue;
    int killingHit; // 0: never dies
};

const CounterCase counterCases[] = {
    {"FromZeroTheTenthKills", 0, 10}, {"FromFiveTheFifthKills", 5, 5}, {"FromNineTheFirstKills", 9, 1},
    {"FromTenNeverDies", 10, 0},      {"FromTwelveNeverDies", 12, 0},  {"FromMinusTwoTheTwelfthKills", -2, 12},
};

class EnemyDeathAnimPlayCounterTest : public EnemyDeathAnimPlayTest,
                                      public ::testing::WithParamInterface<CounterCase> {};

TEST_P(EnemyDeathAnimPlayCounterTest, DiesOnTheHitThatMakesTheCounterExactlyTen)
{
    const CounterCase& c = GetParam();
    death->GangsterHealth = c.startValue;
    int diedAt = 0;
    // Twenty hits go well beyond the longest expected count of 12, so a rider still alive at the
    // end counts as never dying.
    for (int i = 1; i <= 20 && diedAt == 0; ++i) {
        hit();
        frame();
        // The end point becoming active serves as the sign of death.
        if (endPoint->activeSelf())
            diedAt = i;
    }
    EXPECT_EQ(diedAt, c.killingHit);
}

INSTANTIATE_TEST_SUITE_P(EnemyStartValues, EnemyDeathAnimPlayCounterTest, ::testing::ValuesIn(counterCases));

TEST_F(EnemyDeathAnimPlayTest, HitsBeforeTheTenthOnlyFlash)
{
    for (int i = 0; i < 9; ++i) {
        // Switched off before every hit, so the check sees the flash of this hit and not of an
        // earlier one.
        sparks->setActive(false);
        hit();
        EXPECT_TRUE(sparks->activeSelf());
        frame();
    }
    EXPECT_EQ(death->GangsterHealth, 9);
    EXPECT_FALSE(endPoint->activeSelf());
    EXPECT_EQ(rider->parent(), bicycle);
    EXPECT_EQ(world.find("Cash(Clone)"), nullptr);
    EXPECT_FALSE(animator->getBool("CycleDeath"));
    EXPECT_TRUE(ik->enabled());
}

TEST_F(EnemyDeathAnimPlayTest, TenthHitDropsTheRiderAndRevealsTheEndPoint)
{
    death->GangsterHealth = 9;
    const glm::vec3 where = rider->transform().position();
    // No frame runs between this hit and the next block of checks, so all of those effects must
    // happen inside the call.
    hit();

    EXPECT_EQ(rider->parent(), nullptr);
    EXPECT_NEAR(glm::distance(rider->transform().position(), where), 0.0f, 1e-4f);
    // Kinematic, so physics no longer drives the body, and a trigger, so it no longer blocks
    // anything.
    EXPECT_TRUE(rider->get<RigidBody>()->isKinematic());
    EXPECT_TRUE(rider->get<Collider>()->isTrigger());
    EXPECT_TRUE(animator->getBool("CycleDeath"));
    EXPECT_FALSE(ik->enabled());
    EXPECT_FALSE(death->agent->enabled());
    EXPECT_TRUE(deathSound->isPlaying());
    EXPECT_TRUE(endPoint->activeSelf());
    SceneObject* dropped = world.find("Cash(Clone)");
    ASSERT_NE(dropped, nullptr);
    EXPECT_NEAR(glm::distance(dropped->transform().position(), where), 0.0f, 1e-4f);
    // The cash lies where the rider was but keeps the rotation stored in its template. The
    // absolute value accepts either sign of the quaternion.
    EXPECT_NEAR(std::abs(glm::dot(dropped->transform().rotation(), cash->pose.rotation)), 1.0f, 1e-5f);

    frame();
    // The component leaves at the end of its work, which shows only after a frame. The animator
    // also needs that frame to enter its new state.
    EXPECT_EQ(rider->get<DeathAnimPlay>(), nullptr);
    EXPECT_TRUE(animator->isInState(0, "CycleDeath"));
}

TEST_F(EnemyDeathAnimPlayTest, NothingHappensToADeadRider)
{
    death->GangsterHealth = 9;
    hit();
    // Callers that still hold the component this frame change nothing.
    death->CountHit();
    death->PlayDeadAnim();
    // The first hit took the counter from 9 to 10, and the second call must not raise it further.
    EXPECT_EQ(death->GangsterHealth, 10);
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
    frame();
    // By now the component is gone, so this covers the lookup in hit() finding nothing.
    hit();
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
}

TEST_F(EnemyDeathAnimPlayTest, RiderIsRemovedFiveSecondsAfterDeath)
{
    death->GangsterHealth = 9;
    Ref<SceneObject> body = *rider;
    hit();
    advance(4.9f);
    EXPECT_TRUE(body);
    advance(0.2f);
    EXPECT_FALSE(body);
    // The end point is not a child of the rider, so it outlives the removal.
    EXPECT_TRUE(endPoint->activeSelf());
}

TEST_F(EnemyDeathAnimPlayTest, MissionCompleteCompletesTheLevelThroughTheController)
{
    GameController& controller = world.create("GameController").add<GameController>();
    // Lets the controller start and register itself as the shared instance that MissionComplete
    // goes through.
    frame();
    ASSERT_EQ(GameController::Instance.get(), &controller);
    world.call(*death, "MissionComplete");
    EXPECT_TRUE(controller.isInvoking("CompletePanelDelay"));
    // Completion is a delayed call on the controller, and 1.1 seconds is enough for it to run.
    advance(1.1f);
    EXPECT_TRUE(GameController::LevelCompleted);
}

TEST_F(EnemyDeathAnimPlayTest, MissionCompleteWithoutControllerDoesNothing)
{
    world.call(*death, "MissionComplete");
    advance(1.1f);
    // The flag is static, so this test also relies on it being down when the test begins.
    EXPECT_FALSE(GameController::LevelCompleted);
}

TEST_F(EnemyDeathAnimPlayTest, CashAndDeathAreBoundForEvents)
{
    // Called alone, the reward drops cash without starting the death.
    world.call(*death, "GiveCashReward");
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
    EXPECT_FALSE(endPoint->activeSelf());
    // Without a template the death must still run to its end. The count stays at 1, the copy left
    // by the first call.
    death->CashTemplate = nullptr;
    world.call(*death, "PlayDeadAnim");
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
    EXPECT_TRUE(endPoint->activeSelf());
}

} // namespace
} // namespace dt::test
