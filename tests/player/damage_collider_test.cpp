/*
 * Checks what a moving trigger fist does to the EnemyStates it runs into. The fixture parks a
 * kinematic fist at a distant point, a test places its target and runs a frame, and strike() then
 * makes one complete contact by moving the fist in and out again. The outcome is read from the
 * target's health, which starts at 100.
 */
#include "player_fixture.h"

#include "player/damage_collider.h"

namespace dt::test {
namespace {

constexpr glm::vec3 far{0.0f, 1.0f, 40.0f};

class PlayerDamageColliderTest : public PlayerTest {
protected:
    void SetUp() override
    {
        fist = &place("RightHandHitBox", far);
        fist->setTag("HitBox");
        BodySettings settings;
        settings.kinematic = true;
        fist->add<RigidBody>(settings);
        fist->add<Collider>(sphereShape(0.2f)).setTrigger(true);
        fist->add<DamageCollider>().Damage = 15;
    }
    // Waits at both ends so that physics can report the contact, and ends outside so that the next
    // call is a new touch.
    void strike(const glm::vec3& at)
    {
        fist->transform().setPosition(at);
        frames(3);
        fist->transform().setPosition(far);
        frames(3);
    }

    SceneObject* fist = nullptr;
};

TEST_F(PlayerDamageColliderTest, HandsItsDamageToTheEnemyItTouches)
{
    EnemyStates& target = enemy("Gangster", "Enemy", {0, 0, 0});
    frame();
    strike({0, 1, 0});
    EXPECT_FLOAT_EQ(target.health, 85.0f);
}

TEST_F(PlayerDamageColliderTest, FindsTheEnemyAboveTheColliderItTouches)
{
    SceneObject& gangster = place("Gangster");
    EnemyStates& target = gangster.add<EnemyStates>();
    // The collider is on a child and EnemyStates on its parent, so the hit has to search upwards.
    place("Chest", {0, 1, 0}, &gangster).add<Collider>(boxShape({1, 1, 1}));
    frame();
    strike({0, 1, 0});
    EXPECT_FLOAT_EQ(target.health, 85.0f);
}

TEST_F(PlayerDamageColliderTest, IgnoresThePlayersOwnSensor)
{
    EnemyStates& sensor = enemy(DamageCollider::playerSensorName, "Untagged", {0, 0, 0});
    frame();
    strike({0, 1, 0});
    EXPECT_FLOAT_EQ(sensor.health, 100.0f);
    EXPECT_FALSE(sensor.isinitialized);
}

TEST_F(PlayerDamageColliderTest, ASecondHitWithinASecondIsIgnored)
{
    EnemyStates& target = enemy("Gangster", "Enemy", {0, 0, 0});
    frame();
    strike({0, 1, 0});
    // Comes a few frames after the first hit, so 100 - 15 = 85 stands; the strike after the full
    // second gives 70.
    strike({0, 1, 0});
    EXPECT_FLOAT_EQ(target.health, 85.0f);
    advance(1.0f);
    strike({0, 1, 0});
    EXPECT_FLOAT_EQ(target.health, 70.0f);
}

TEST_F(PlayerDamageColliderTest, TouchingSomethingWithoutEnemyStatesHurtsNobody)
{
    EnemyStates& bystander = enemy("Gangster", "Enemy", {10, 0, 0});
    place("Wall", {0, 1, 0}).add<Collider>(boxShape({1, 1, 1}));
    frame();
    strike({0, 1, 0});
    EXPECT_FLOAT_EQ(bystander.health, 100.0f);
}

} // namespace
} // namespace dt::test
