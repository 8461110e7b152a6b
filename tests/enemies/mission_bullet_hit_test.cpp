#include "../player/shooter_fixture.h"

#include "enemies/death_anim_play.h"
#include "platform/kit/kit_bullet.h"
#include "platform/kit/kit_fighter.h"

namespace dt::test {
namespace {

class MissionBulletHitTest : public ShooterTest {
protected:
    void SetUp() override
    {
        ShooterTest::SetUp();
        endPoint = &buildEndPoint(world, {0, 0, 30});
    }

    CyclistGangster cyclist(int startCount)
    {
        // Turned by 90 degrees, so the shots along +z meet the rider side on.
        CyclistGangster c = buildCyclistGangster(enemies(), *endPoint, Pose{{0, 0, 10}, fromEulerDegrees({0, -90, 0})});
        c.death->GangsterHealth = startCount;
        frame();
        return c;
    }

    const EnemyTemplates& enemies()
    {
        // Built on first use and kept for the whole test run, so the tests of this suite share one
        // set of templates.
        static const EnemyTemplates t = makeEnemyTemplates();
        return t;
    }

    // One kit bullet from the origin at chest height toward `target`, flown
    // until it is spent.
    void shoot(glm::vec3 target)
    {
        SceneObject& shot = instantiate(world, *templates().bullet, Pose{{0, 1.2f, 0}, {1, 0, 0, 0}});
        shot.transform().lookAt(target);
        Ref<SceneObject> flying = shot;
        for (int i = 0; i < 120 && flying; ++i)
            frame();
        ASSERT_FALSE(flying);
    }

    glm::vec3 ahead(float distance) const { return {0, 1.2f, distance}; }

    SceneObject* endPoint = nullptr;
};

TEST_F(MissionBulletHitTest, TheTenthCountedHitKillsAndNothingHappensAfter)
{
    CyclistGangster c = cyclist(0);
    Ref<SceneObject> rider = *c.rider;
    for (int i = 0; i < 9; ++i)
        shoot(ahead(10));
    ASSERT_NE(rider->get<DeathAnimPlay>(), nullptr);
    EXPECT_EQ(c.death->GangsterHealth, 9);
    EXPECT_FALSE(endPoint->activeSelf());
    EXPECT_TRUE(c.rider->find("HitParticle")->activeSelf());

    shoot(ahead(10));
    EXPECT_TRUE(endPoint->activeSelf());
    // The death removes the counter itself, so the two later shots have nothing left to count on
    // and no second cash appears. The rider's object stays.
    EXPECT_EQ(rider->get<DeathAnimPlay>(), nullptr);
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
    EXPECT_TRUE(rider->get<Animator>()->getBool("CycleDeath"));

    shoot(ahead(10));
    shoot(ahead(10));
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
    EXPECT_TRUE(rider);
}

// A count to start from and the shot that must kill. Only reaching exactly 10 kills: from 9 the
// first shot does, while from 10 the next count is 11 and the rider never dies.
struct CountCase {
    const char* label;
    int startCount;
    int killingShot; // 0: never dies
};

const CountCase countCases[] = {
    {"FromZero", 0, 10},
    {"FromNine", 9, 1},
    {"FromTen", 10, 0},
    {"FromEleven", 11, 0},
};

class MissionBulletCountTest : public MissionBulletHitTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MissionBulletCountTest, TheShotThatMakesTheCountExactlyTenKills)
{
    const CountCase& c = GetParam();
    cyclist(c.startCount);
    int diedAt = 0;
    // Fourteen shots go past the latest expected kill, the tenth, so a rider that should survive
    // gets a fair chance to die wrongly.
    for (int shot = 1; shot <= 14 && diedAt == 0; ++shot) {
        shoot(ahead(10));
        if (endPoint->activeSelf())
            diedAt = shot;
    }
    EXPECT_EQ(diedAt, c.killingShot);
}

INSTANTIATE_TEST_SUITE_P(MissionBulletHit, MissionBulletCountTest, ::testing::ValuesIn(countCases));

struct ReceiverCase {
    const char* label;
    bool zombie;
};

const ReceiverCase receiverCases[] = {{"KitEnemy", false}, {"Zombie", true}};

class MissionBulletReceiverTest : public MissionBulletHitTest, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(MissionBulletReceiverTest, TheKitsReceiverTakesTheBulletAndTheBodyIsPushed)
{
    const ReceiverCase& c = GetParam();
    SceneObject& target =
        instantiate(world, c.zombie ? *templates().zombie : *templates().enemy, Pose{{0, 0, 8}, {1, 0, 0, 0}});
    frame();
    KitFighter& fighter = *target.get<KitFighter>();
    shoot(ahead(8));
    frames(2);
    EXPECT_EQ(fighter.hitPoints, 80);
    EXPECT_TRUE(fighter.animator->isInState(0, "Hit"));
    EXPECT_GT(target.get<RigidBody>()->velocity().z, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(MissionBulletHit, MissionBulletReceiverTest, ::testing::ValuesIn(receiverCases));

TEST_F(MissionBulletHitTest, AnInformerIsPushedTwiceAsHardAndFlinches)
{
    // Off the ground, so no friction takes its share of either push.
    SceneObject& informer = buildInformer(world, {-1.5f, 0.3f, 8}, nullptr);
    SceneObject& bystander = buildInformer(world, {1.5f, 0.3f, 8}, nullptr);
    bystander.setTag("Untagged");
    for (SceneObject* o : {&informer, &bystander})
        o->get<RigidBody>()->setUseGravity(false);
    frame();
    shoot({-1.5f, 1.2f, 8});
    shoot({1.5f, 1.2f, 8});
    frames(2);
    EXPECT_TRUE(informer.get<Animator>()->isInState(0, "Hit"));
    EXPECT_FALSE(bystander.get<Animator>()->isInState(0, "Hit"));
    const float pushed = glm::length(bystander.get<RigidBody>()->velocity());
    ASSERT_GT(pushed, 0.1f);
    EXPECT_NEAR(glm::length(informer.get<RigidBody>()->velocity()) / pushed, 2.0f, 0.3f);
}

TEST_F(MissionBulletHitTest, AGangsterWithoutTheCounterIsOnlyPushedAndDamaged)
{
    SceneObject& target = instantiate(world, *templates().enemy, Pose{{0, 0, 8}, {1, 0, 0, 0}});
    target.setTag("Gangster");
    frame();
    shoot(ahead(8));
    EXPECT_EQ(target.get<KitFighter>()->hitPoints, 80);
    EXPECT_FALSE(endPoint->activeSelf());
}

} // namespace
} // namespace dt::test
