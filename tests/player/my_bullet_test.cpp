#include "player_fixture.h"

#include "platform/template.h"
#include "player/my_bullet.h"

namespace dt::test {
namespace {

// At launch()'s speed of 20 the three units take 0.15 s, so advancing 0.3 or 0.5 s leaves ample
// time for the strike.
constexpr glm::vec3 targetAt{0.0f, 0.0f, 3.0f};

class PlayerMyBulletTest : public PlayerTest {
protected:
    // A projectile flying at the target along +z.
    MyBullet& launch(bool rocket)
    {
        SceneObject& shot = place(rocket ? "Rocket" : "Bullet", {0, 1, 0});
        BodySettings body;
        body.useGravity = false;
        // A sphere this small and fast could step past a collider between two physics steps
        // without continuous detection.
        body.collisionDetection = CollisionDetection::ContinuousDynamic;
        shot.add<RigidBody>(body).setVelocity({0, 0, 20});
        shot.add<Collider>(sphereShape(0.1f));
        MyBullet& bullet = shot.add<MyBullet>();
        bullet.Rocket = rocket;
        bullet.Explosion = explosion;
        // The reference turns false once the object is destroyed, which is how the tests see that
        // a projectile was removed. A second launch() overwrites it.
        projectile = shot;
        return bullet;
    }
    SceneObject& plainTarget(const std::string& tag)
    {
        SceneObject& o = place("Target", targetAt);
        o.setTag(tag);
        o.add<Collider>(boxShape({2.0f, 4.0f, 1.0f}));
        return o;
    }
    // Tough enough to survive a hit, so its death does not clear Burned.
    EnemyStates& toughEnemy(const std::string& tag)
    {
        // enemy() raises its box by one unit, so lowering the object by one centres the box on
        // targetAt.
        EnemyStates& e = enemy("Target", tag, targetAt - glm::vec3(0, 1, 0));
        // The enemy gets its first frame before 1000 is written, so nothing it sets up in that
        // frame can replace the value.
        frame();
        e.health = 1000.0f;
        return e;
    }
    long explosions() const { return static_cast<long>(world.findAllNamed("Explosion(Clone)").size()); }

    TemplateRef explosion = makeTemplate(
        "Explosion", [](SceneObject&) {}, Pose{{}, fromEulerDegrees({0, 90, 0})});
    Ref<SceneObject> projectile;
};

struct TagCase {
    const char* label;
    const char* tag;
    bool rocket;
    bool withEnemyStates;
    bool removed;
    bool explodes;
    bool damaged;
    bool burned;
};

// A rocket explodes on Ground, or where it finds EnemyStates to damage; on the car tags it just
// disappears. Burning depends on the tag alone, so Enemy and Pedestrains burn even without
// EnemyStates. A bullet reacts to Police only.
const TagCase tagCases[] = {
    {"RocketOnGroundExplodes", "Ground", true, false, true, true, false, false},
    {"RocketOnTrafficCar", "TrafficCar", true, false, true, false, false, false},
    {"RocketOnCar1", "Car1", true, false, true, false, false, false},
    {"RocketOnBike", "Bike", true, false, true, false, false, false},
    {"RocketOnUntagged", "Untagged", true, false, true, false, false, false},
    {"RocketOnPedestrian", "Pedestrains", true, true, true, true, true, true},
    {"RocketOnEnemy", "Enemy", true, true, true, true, true, true},
    {"RocketOnEnemyWithoutStatesStillBurns", "Enemy", true, false, true, false, false, true},
    {"RocketOnPedestrianWithoutStatesStillBurns", "Pedestrains", true, false, true, false, false, true},
    {"RocketOnPoliceDoesNotBurn", "Police", true, true, true, true, true, false},
    {"RocketOnPoliceWithoutStates", "Police", true, false, true, false, false, false},
    {"RocketOnAnyOtherTagKeepsGoing", "Player", true, false, false, false, false, false},
    {"BulletOnPolice", "Police", false, true, true, false, true, false},
    {"BulletOnPoliceWithoutStates", "Police", false, false, true, false, false, false},
    {"BulletOnEnemyKeepsGoing", "Enemy", false, true, false, false, false, false},
    {"BulletOnPedestrianKeepsGoing", "Pedestrains", false, true, false, false, false, false},
    {"BulletOnGroundKeepsGoing", "Ground", false, false, false, false, false, false},
    {"BulletOnTrafficCarKeepsGoing", "TrafficCar", false, false, false, false, false, false},
};

class PlayerMyBulletTagTest : public PlayerMyBulletTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(PlayerMyBulletTagTest, AppliesTheRuleOfTheTagItStrikes)
{
    const TagCase& c = GetParam();
    EnemyStates* target = c.withEnemyStates ? &toughEnemy(c.tag) : nullptr;
    if (!target)
        plainTarget(c.tag);
    frame();
    launch(c.rocket);
    advance(0.5f);

    EXPECT_EQ(!projectile, c.removed);
    if (projectile) {
        // It did strike: it no longer flies on at full speed.
        EXPECT_LT(projectile->get<RigidBody>()->velocity().z, 19.0f);
    }
    EXPECT_EQ(explosions(), c.explodes ? 1 : 0);
    if (target) {
        EXPECT_FLOAT_EQ(target->health, c.damaged ? 900.0f : 1000.0f);
    }
    // Burned belongs to the class and not to one enemy, so it can be checked even when the target
    // has no EnemyStates.
    EXPECT_EQ(EnemyStates::Burned.value(), c.burned);
}

INSTANTIATE_TEST_SUITE_P(PlayerMyBullet, PlayerMyBulletTagTest, ::testing::ValuesIn(tagCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerMyBulletTest, ExplosionAppearsWhereTheRocketStruckWithItsOwnRotation)
{
    plainTarget("Ground");
    frame();
    launch(true);
    glm::vec3 last{};
    for (int i = 0; i < 30 && projectile; ++i) {
        // Taken before the frame runs, so after the rocket is gone this still holds its place one
        // frame earlier. The tolerance of one unit below covers that last stretch.
        last = projectile->transform().position();
        frame();
    }
    SceneObject* blast = world.findAny("Explosion(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->transform().position(), last), 1.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(blast->transform().rotation(), fromEulerDegrees({0, 90, 0}))), 1.0f, 1e-5f);
}

TEST_F(PlayerMyBulletTest, ARocketKillsAnEnemyOfFullHealth)
{
    EnemyStates& e = enemy("Target", "Enemy", targetAt - glm::vec3(0, 1, 0));
    frame();
    launch(true);
    advance(0.5f);
    EXPECT_TRUE(e.isDead);
}

TEST_F(PlayerMyBulletTest, SecondRocketWithinTheCooldownDoesNoDamageButStillBurns)
{
    EnemyStates& e = toughEnemy("Enemy");
    launch(true);
    advance(0.3f);
    // Cleared between the shots, so a true value at the end can only come from the second rocket.
    // Health of 900 rather than 800 shows that only one of them did damage.
    EnemyStates::Burned = false;
    launch(true);
    advance(0.3f);
    EXPECT_FLOAT_EQ(e.health, 900.0f);
    EXPECT_TRUE(EnemyStates::Burned.value());
}

TEST_F(PlayerMyBulletTest, ARocketStrikingTwoOfficersAtOnceHurtsOnlyOne)
{
    EnemyStates& left = toughEnemy("Police");
    EnemyStates& right = toughEnemy("Police");
    // The boxes are one unit wide, so they cover x from -1.5 to -0.5 and from 0.5 to 1.5. The
    // usual sphere of radius 0.1 would fit through the gap; radius 0.6 reaches both.
    left.transform().setPosition(targetAt + glm::vec3(-1.0f, -1.0f, 0.0f));
    right.transform().setPosition(targetAt + glm::vec3(1.0f, -1.0f, 0.0f));
    frame();
    launch(true).object().get<Collider>()->setShape(sphereShape(0.6f));
    advance(0.5f);
    EXPECT_FALSE(projectile);
    EXPECT_EQ(explosions(), 1);
    // The sum leaves open which officer is hurt: 2000 less a single hit of 100.
    EXPECT_FLOAT_EQ(left.health + right.health, 1900.0f);
}

TEST_F(PlayerMyBulletTest, PassingThroughATriggerVolumeDoesNothing)
{
    SceneObject& zone = place("Zone", targetAt);
    zone.setTag("Ground");
    // A solid collider tagged Ground would set the rocket off, so the trigger setting alone makes
    // the difference here.
    zone.add<Collider>(boxShape({2, 4, 1})).setTrigger(true);
    frame();
    launch(true);
    advance(0.5f);
    EXPECT_TRUE(projectile);
    EXPECT_EQ(explosions(), 0);
}

TEST_F(PlayerMyBulletTest, DelayObjectHideHidesTheProjectile)
{
    MyBullet& bullet = launch(false);
    frame();
    world.call(bullet, "DelayObjectHide");
    EXPECT_FALSE(projectile->activeSelf());
}

} // namespace
} // namespace dt::test
