#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/kit/kit_bullet.h"
#include "platform/kit/kit_damage_receivers.h"
#include "platform/kit/kit_event_hub.h"
#include "platform/kit/kit_fighter.h"
#include "platform/kit/kit_grenade.h"
#include "platform/kit/kit_gun.h"
#include "platform/kit/kit_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

#include "support/game_test.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dt::test {
namespace {

// Built on first use and then shared by the animators of players and fighters alike; it is const,
// so no test can change it for another. The parameters go by name, and the tests read Forward,
// Strafe and Throw back.
std::shared_ptr<const AnimatorController> kitTestController()
{
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Forward", ParameterType::Float}, {"Strafe", ParameterType::Float},
                         {"Aiming", ParameterType::Bool},   {"Throw", ParameterType::Bool},
                         {"Death", ParameterType::Trigger}, {"Speed", ParameterType::Float},
                         {"Punch", ParameterType::Bool},    {"Dead", ParameterType::Bool}};
        AnimatorLayer base;
        base.states = {AnimationState{"Idle", 1.0f, true}, AnimationState{"Hit", 0.5f, false}};
        c->layers = {base};
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

class KitTest : public GameTest {
protected:
    // Hub and camera come first and get a frame to themselves, so both are running before a test
    // adds a player or a fighter.
    void SetUp() override
    {
        hub = &world.create("KitEventHub").add<KitEventHub>();
        SceneObject& view = world.create("Camera");
        view.add<Camera>().isMain = true;
        frame();
    }

    // The capsule is 1.8 high and centred at 0.9, which puts the object's origin at the feet.
    // KitPlayer is added last, when body, collider and animator are already there. Just the
    // collider is handed over here; the tests also use the player's animator, which this builder
    // does not set.
    KitPlayer& player(glm::vec3 position = {})
    {
        SceneObject& p = world.create("Player");
        p.setTag("Player");
        p.setLayer(8);
        p.transform().setPosition(position);
        BodySettings body;
        body.kinematic = true;
        p.add<RigidBody>(body);
        auto& capsule = p.add<Collider>(capsuleShape(0.35f, 1.8f, Axis::Y, {0, 0.9f, 0}));
        p.add<Animator>(kitTestController());
        auto& kit = p.add<KitPlayer>();
        kit.characterCollider = capsule;
        return kit;
    }

    KitFighter& fighter(glm::vec3 position)
    {
        SceneObject& f = world.create("Fighter");
        f.transform().setPosition(position);
        BodySettings body;
        // The scenes have no floor, so with gravity the fighter would drop out of the line of
        // fire. The frozen rotation keeps it upright when it is struck.
        body.useGravity = false;
        body.freezeRotation = {true, true, true};
        f.add<RigidBody>(body);
        f.add<Collider>(capsuleShape(0.35f, 1.8f, Axis::Y, {0, 0.9f, 0}));
        f.add<Animator>(kitTestController());
        f.add<KitEnemyDamageReceiver>();
        return f.add<KitEnemy>();
    }

    // The position is the middle of the base: the box reaches from y = 0 to 4, 2 to either side in
    // x and 0.25 to either side in z.
    SceneObject& wall(glm::vec3 position, bool isTrigger = false)
    {
        SceneObject& w = world.create("Wall");
        w.transform().setPosition(position);
        w.add<Collider>(boxShape({4, 4, 0.5f}, {0, 2, 0})).setTrigger(isTrigger);
        return w;
    }

    // Flies from one point toward the other. Damage, range or impact can still be set on the
    // result, since the bullet does not move before the next frame.
    KitBullet& bullet(glm::vec3 from, glm::vec3 toward)
    {
        SceneObject& b = world.create("Bullet");
        b.transform().setPosition(from);
        b.transform().lookAt(toward);
        return b.add<KitBullet>();
    }

    KitEventHub* hub = nullptr;
};

TEST_F(KitTest, HitPointsStayWithinTheirRangeAndZeroKills)
{
    KitPlayer& p = player();
    std::vector<int> heard;
    int deaths = 0;
    hub->PlayerHpChanged.subscribe(p, [&](int hp) { heard.push_back(hp); });
    hub->PlayerDied.subscribe(p, [&] { ++deaths; });
    p.hitPoints = 80;
    p.changeHitPoints(50);
    p.changeHitPoints(-30);
    EXPECT_TRUE(p.alive());
    p.changeHitPoints(-150);
    p.changeHitPoints(-1);
    // 80 + 50 is held at 100, then 70, then 70 - 150 is held at 0. The last blow is still
    // announced as 0, but it does not count as a second death.
    EXPECT_EQ(heard, (std::vector<int>{100, 70, 0, 0}));
    EXPECT_FALSE(p.alive());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(p.characterCollider->enabled());
}

TEST_F(KitTest, ThePlayerWalksWhereItsInputsPointAndStandsAtExactlyZero)
{
    KitPlayer& p = player();
    frame();
    Animator& a = *p.animator;
    EXPECT_EQ(a.getFloat("Forward"), 0.0f);
    EXPECT_EQ(a.getFloat("Strafe"), 0.0f);
    // Horizontal runs along the view, positive toward the camera.
    p.horizontalInput = -1.0f;
    advance(1.0f);
    // One second of walking covers walkSpeed units, so the distance can be compared with the speed
    // directly.
    EXPECT_NEAR(p.transform().position().z, p.walkSpeed, 0.1f);
    EXPECT_GT(a.getFloat("Forward"), 0.0f);
    p.horizontalInput = 0.0f;
    p.verticalInput = 1.0f;
    p.running = true;
    advance(1.0f);
    EXPECT_NEAR(p.transform().position().x, p.runSpeed, 0.1f);
    p.verticalInput = 0.0f;
    frame();
    // Compared exactly, not nearly: the values must come to rest at zero and not merely fade
    // toward it.
    EXPECT_EQ(a.getFloat("Forward"), 0.0f);
    EXPECT_EQ(a.getFloat("Strafe"), 0.0f);
}

TEST_F(KitTest, WallsStopThePlayerButTriggersDoNot)
{
    KitPlayer& p = player();
    // The solid wall's near face is at z = 1.75 and spans x from -2 to 2. The trigger spans x from
    // -5 to -1, so the first player at x = 0 meets just the wall and the second at x = -3 just the
    // trigger.
    wall({0, 0, 2});
    wall({-3, 0, 1}, true);
    frame();
    p.horizontalInput = -1.0f;
    advance(2.0f);
    EXPECT_LT(p.transform().position().z, 1.8f);
    EXPECT_GT(p.transform().position().z, 1.0f);

    KitPlayer& other = player({-3, 0, 0});
    other.horizontalInput = -1.0f;
    advance(1.0f);
    EXPECT_GT(other.transform().position().z, 2.0f);
}

TEST_F(KitTest, ABulletStopsAtTheFirstSolidColliderAndHandsOnItsHit)
{
    // Three walls in line: a trigger to fly through, the target, and one behind it that must not
    // be struck. The target's near face is at 10 - 0.25 = 9.75.
    wall({0, 0, 6}, true);
    SceneObject& target = wall({0, 0, 10});
    wall({0, 0, 14});
    KitBullet& b = bullet({0, 1, 0}, {0, 1, 20});
    std::vector<SceneObject*> struck;
    glm::vec3 point{0.0f};
    b.impact = [&](const KitBullet&, const RaycastHit& hit) {
        struck.push_back(hit.object);
        point = hit.point;
    };
    Ref<SceneObject> flying = b.object();
    frame();
    EXPECT_TRUE(flying);
    EXPECT_GT(b.transform().position().z, 0.5f);
    advance(0.5f);
    EXPECT_FALSE(flying);
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck[0], &target);
    EXPECT_NEAR(point.z, 9.75f, 0.05f);
}

TEST_F(KitTest, ABulletThatMeetsNothingIsGoneAfterItsRange)
{
    KitBullet& b = bullet({0, 1, 0}, {0, 1, 20});
    b.range = 10.0f;
    Ref<SceneObject> flying = b.object();
    advance(0.1f);
    EXPECT_TRUE(flying);
    advance(0.1f);
    EXPECT_FALSE(flying);
}

TEST_F(KitTest, AFighterOnTopOfThePlayerBacksOffAndStillPunches)
{
    player();
    KitFighter& f = fighter({0, 0, 0.5f});
    frame();
    frame();
    EXPECT_EQ(f.state(), KitFighterState::Attack);
    EXPECT_GT(f.get<RigidBody>()->velocity().z, 0.5f) << "steps back, away from the player";
    advance(1.0f);
    EXPECT_GE(f.transform().position().z, 0.85f - 0.05f) << "no longer inside him";
    EXPECT_EQ(f.state(), KitFighterState::Attack) << "still within reach";
}

TEST_F(KitTest, WithoutARuleTheReceiverTakesTheBullet)
{
    KitFighter& f = fighter({0, 0, 8});
    frame();
    KitBullet& b = bullet({0, 1, 0}, {0, 1, 8});
    b.damage = 30;
    advance(0.3f);
    EXPECT_EQ(f.hitPoints, 70);
    EXPECT_EQ(f.state(), KitFighterState::Hit);
    // Leaves exactly as much as the next bullet takes, so reaching zero is shown to be enough to
    // die.
    f.hitPoints = 30;
    bullet({0, 1, 0}, {0, 1, 8}).damage = 30;
    advance(0.3f);
    EXPECT_TRUE(f.dead());
}

TEST_F(KitTest, TheGunFiresOnlyWhileAimingAtItsInterval)
{
    KitPlayer& p = player();
    SceneObject& gunObject = world.create("Gun", &p.object());
    gunObject.transform().setLocalPosition({0.3f, 1.3f, 0.5f});
    auto& gun = gunObject.add<KitGun>();
    // The long range keeps the shots in the world; a bullet that expired would be missing from the
    // counts below.
    gun.bullet = makeTemplate("Shot", [](SceneObject& o) { o.add<KitBullet>().range = 1000.0f; });
    gun.shotInterval = 0.25f;
    p.gun = gun;
    frame();
    gun.triggerHeld = true;
    advance(0.5f);
    EXPECT_TRUE(world.findAllNamed("Shot(Clone)").empty());
    p.FireDown();
    EXPECT_TRUE(p.aiming());
    advance(1.0f);
    // One second at an interval of 0.25 gives four shots. The trigger stays held after FireUp, so
    // it is the lost aim that stops the fire.
    EXPECT_EQ(world.findAllNamed("Shot(Clone)").size(), 4u);
    p.FireUp();
    advance(0.5f);
    EXPECT_EQ(world.findAllNamed("Shot(Clone)").size(), 4u);
}

TEST_F(KitTest, AGrenadeStrikesHarderTheCloserAndNotBeyondItsBlast)
{
    // Placed 1, 3 and 6 units from the grenade, which lies level with the middle of their
    // capsules.
    KitFighter& near = fighter({1, 0, 0});
    KitFighter& far = fighter({3, 0, 0});
    KitFighter& beyond = fighter({6, 0, 0});
    SceneObject& g = world.create("Grenade");
    g.transform().setPosition({0, 0.9f, 0});
    auto& grenade = g.add<KitGrenade>();
    Ref<SceneObject> live = g;
    advance(grenade.fuseSeconds - 0.1f);
    EXPECT_EQ(near.hitPoints, 100);
    advance(0.2f);
    EXPECT_FALSE(live);
    EXPECT_LT(near.hitPoints, far.hitPoints);
    EXPECT_LT(far.hitPoints, 100);
    EXPECT_EQ(beyond.hitPoints, 100);
}

TEST_F(KitTest, AThrowLetsTheGrenadeGoAfterTheThrowAndGrenadeFinishKeepsIt)
{
    KitPlayer& p = player();
    // The template has a body but no fuse, so the thrown object stays in the world and can still
    // be counted at the end.
    p.grenade = makeTemplate("Thrown", [](SceneObject& o) { o.add<RigidBody>(); });
    frame();
    p.ThrowGrenade();
    EXPECT_TRUE(p.animator->getBool("Throw"));
    advance(0.6f);
    EXPECT_FALSE(p.throwingGrenade());
    ASSERT_EQ(world.findAllNamed("Thrown(Clone)").size(), 1u);
    EXPECT_GT(world.find("Thrown(Clone)")->get<RigidBody>()->velocity().z, 0.0f);

    p.ThrowGrenade();
    // Raised before the throw has let go, so the count stays at the one grenade from the first
    // throw.
    hub->GrenadeFinish.raise();
    advance(0.6f);
    EXPECT_EQ(world.findAllNamed("Thrown(Clone)").size(), 1u);
}

} // namespace
} // namespace dt::test
