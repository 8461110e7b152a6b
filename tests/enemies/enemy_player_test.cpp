#include "enemy_fixture.h"

#include "enemies/death_anim_play.h"
#include "flow/game_controller.h"
#include "platform/ui/image.h"
#include "player/damage_collider.h"
#include "player/melee_attcks.h"

namespace dt::test {
namespace {

// Enemies from the content templates against the player's own body component.
class EnemyPlayerTest : public EnemyTest {
protected:
    void SetUp() override
    {
        ground();
        templates = makeEnemyTemplates();
        hero = &player({0, 0, 0});
        health = &world.create("HealthFillBar").add<Image>();
        // On the sensor, as in the game: its trigger volume is where strikes land.
        body = &hero->find(DamageCollider::playerSensorName)->add<MeleeAttcks>();
        body->IsPlayer = true;
        body->CivilianDamage = 10;
        body->BulletDamage = 5;
        body->HealthFillBar = *health;
        body->Player = *hero;
        body->SpawnObject = templates.policeOfficer;
        frame();
    }

    EnemyStates& spawn(const TemplateRef& blueprint, glm::vec3 position)
    {
        SceneObject& copy = instantiate(world, *blueprint, Pose{position, {}});
        return *copy.get<EnemyStates>();
    }

    EnemyTemplates templates;
    SceneObject* hero = nullptr;
    Image* health = nullptr;
    MeleeAttcks* body = nullptr;
};

TEST_F(EnemyPlayerTest, EveryAttackButTheFirstHurtsThePlayer)
{
    EnemyStates& thug = spawn(templates.gangsterFighter, {0, 0, 4});
    Animator& anim = animatorOf(thug);
    int attacks = 0;
    int previous = 0;
    // An attack is counted when FightIndex goes from 0 to another value, so an index held over
    // several frames counts once. The guard ends the loop after 1800 frames, which makes a fighter
    // that never attacks fail the checks rather than hang the test.
    for (int guard = 0; attacks < 5 && guard < 60 * 30; ++guard) {
        frame();
        const int index = anim.getInteger("FightIndex");
        attacks += index != 0 && previous == 0 ? 1 : 0;
        previous = index;
    }
    // Let the fifth attack play out, with no sixth.
    thug.attackStarted = 100.0f;
    advance(1.0f);
    // The first strike only arms the player's volume: it has never seen a hit box leave.
    EXPECT_NEAR(health->fillAmount(), 0.6f, 1e-4f);
    // Four of the five attacks count, 4 x 10 = 40: the fill drops from 1.0 to 0.6, while
    // PlayerHealth is not held at zero and ends at -40.
    EXPECT_EQ(body->PlayerHealth, -40);
    for (const auto& limb : thug.handColliders)
        EXPECT_FALSE(limb->activeSelf());
    for (const auto& limb : thug.legsCollides)
        EXPECT_FALSE(limb->activeSelf());
}

TEST_F(EnemyPlayerTest, GunmanBulletsHitThePlayerAndAreRemoved)
{
    EnemyStates& gunman = spawn(templates.gangsterGunman, {0, 0, 6});
    advance(3.9f);
    EXPECT_FLOAT_EQ(health->fillAmount(), 1.0f);
    EXPECT_TRUE(gunman.gunE->isInRange);
    // The first bullet must land between 3.9 and 4.9 s and take 5 of 100; the second must have
    // landed by 6.9 s, leaving 0.90.
    advance(1.0f);
    EXPECT_NEAR(health->fillAmount(), 0.95f, 1e-4f);
    EXPECT_EQ(liveNamed("EnemyBullet(Clone)"), 0);
    advance(2.0f);
    EXPECT_NEAR(health->fillAmount(), 0.90f, 1e-4f);
}

TEST_F(EnemyPlayerTest, DeadGangsterPaysOutThroughItsCash)
{
    engine.preferences().setInt("Coin", 100);
    EnemyStates& thug = spawn(templates.gangsterFighter, {0, 0, 3});
    frame();
    // Damage of 100 uses up the full starting health in one blow.
    thug.DoDamge(100.0f, 1, 0);
    frames(2);
    EXPECT_EQ(liveNamed("GangsterDeadBody(Clone)"), 1);
    SceneObject* cash = world.find("Cash(Clone)");
    ASSERT_NE(cash, nullptr);
    // Standing the player on the cash is what collects it; the pickup then adds 20 to the 100
    // coins stored above.
    hero->transform().setPosition(cash->transform().position());
    frames(3);
    EXPECT_EQ(engine.preferences().getInt("Coin"), 120);
    EXPECT_EQ(liveNamed("Cash(Clone)"), 0);
}

TEST_F(EnemyPlayerTest, OpenWorldKillBringsAPoliceSquad)
{
    setMode(mode::openWorld);
    EnemyStates& thug = spawn(templates.gangsterFighter, {0, 0, 3});
    frame();
    thug.DoDamge(100.0f, 1, 0);
    frames(3);
    for (int i = 1; i <= 5; ++i) {
        SceneObject* officer = world.find("Police" + std::to_string(i));
        ASSERT_NE(officer, nullptr) << i;
        EXPECT_TRUE(officer->get<EnemyStates>()->Police);
    }
    // Killing an officer calls nobody.
    world.find("Police1")->get<EnemyStates>()->DoDamge(100.0f, 1, 0);
    frames(3);
    EXPECT_EQ(world.find("Police6"), nullptr);
}

TEST_F(EnemyPlayerTest, PlayerFistLandsOnTheEnemy)
{
    EnemyStates& thug = spawn(templates.gangsterFighter, {0, 0, 5});
    // Cleared by hand, so that the last check proves the hit itself sets it again.
    thug.isinitialized = false;
    frame();
    SceneObject& fist = world.create("RightHandHitBox", hero);
    fist.setTag("HitBox");
    // The fist hangs 0.6 ahead of the player while the thug stands 5 away, so the first two frames
    // must cost no health. Moving it into the thug's chest then takes exactly 25.
    fist.transform().setLocalPosition({0, 1.2f, 0.6f});
    fist.add<Collider>(sphereShape(0.2f)).setTrigger(true);
    fist.add<DamageCollider>().Damage = 25;
    frames(2);
    EXPECT_FLOAT_EQ(thug.health, 100.0f);
    fist.transform().setPosition(thug.transform().position() + glm::vec3(0, 1.2f, 0));
    frames(2);
    EXPECT_FLOAT_EQ(thug.health, 75.0f);
    EXPECT_TRUE(thug.isinitialized);
}

TEST_F(EnemyPlayerTest, CyclistsTenthHitOpensTheEndPointThatCompletesTheLevel)
{
    world.create("GameController").add<GameController>();
    SceneObject& end = buildEndPoint(world, {20, 0, 0});
    CyclistGangster rider = buildCyclistGangster(templates, end, Pose{{0, 0, 8}, {}});
    frame();
    for (int i = 0; i < 9; ++i)
        rider.death->CountHit();
    frame();
    EXPECT_FALSE(end.activeSelf());
    rider.death->CountHit();
    EXPECT_TRUE(end.activeSelf());
    hero->transform().setPosition({20, 0, 0});
    frames(3);
    advance(1.1f);
    EXPECT_TRUE(GameController::LevelCompleted);
}

} // namespace
} // namespace dt::test
