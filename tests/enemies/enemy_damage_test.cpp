#include "enemy_fixture.h"

#include "platform/audio/audio_source.h"

#include <memory>

namespace dt::test {
namespace {

class EnemyDamageTest : public EnemyTest {
protected:
    void SetUp() override
    {
        // The player has to exist before a hit lands, because engaging is expected to make this
        // very object the walker's target.
        playerObject = &player({0, 0, 10});
        walker = &character("Walker", {0, 0, 0});
        walker->pControl = world.create("PedestrianController").add<StandIn>();
        walker->tsTraffic = world.create("TrafficAI").add<StandIn>();
        frame();
    }

    SceneObject* playerObject = nullptr;
    EnemyStates* walker = nullptr;
};

TEST_F(EnemyDamageTest, FirstHitEngagesAPedestrianAndStopsTheTrafficPackage)
{
    // The arguments are amount, type and way of dying: 30 takes health from 100 to 70, and 7 ends
    // up in deadWay.
    walker->DoDamge(30.0f, 1, 7);
    EXPECT_TRUE(walker->isinitialized);
    EXPECT_EQ(walker->target.get(), playerObject);
    EXPECT_FALSE(walker->pControl->enabled());
    EXPECT_FALSE(walker->tsTraffic->enabled());
    EXPECT_FLOAT_EQ(walker->attackStarted, 2.0f);
    EXPECT_FLOAT_EQ(walker->health, 70.0f);
    EXPECT_EQ(walker->deadWay, 7);
    EXPECT_TRUE(walker->isInvicible);
    EXPECT_TRUE(walker->damageCoolDown);
    EXPECT_TRUE(animatorOf(*walker).applyRootMotion());
    // Either hurt state may be chosen for a single hit, so this accepts both; the next test checks
    // that both do occur.
    EXPECT_TRUE(animatorOf(*walker).isInState(0, "Hit1") || animatorOf(*walker).isInState(0, "Hit2"));
}

TEST_F(EnemyDamageTest, HitsPlayBothHurtStatesAndTheHurtClip)
{
    auto clip = std::make_shared<const AudioClip>(AudioClip{.name = "Hurt", .length = 0.5f});
    AudioSource& sfx = world.create("HurtSfx").add<AudioSource>();
    walker->HurtSfx = sfx;
    walker->HurtClip = clip;
    bool sawHit1 = false;
    bool sawHit2 = false;
    // The choice varies from hit to hit, so twenty rounds are played to make it very unlikely that
    // one state never shows up.
    for (int i = 0; i < 20; ++i) {
        // Health is refilled each round so that the repeated hits cannot add up to a death.
        walker->health = 100.0f;
        walker->DoDamge(1.0f, 1, 0);
        sawHit1 = sawHit1 || animatorOf(*walker).isInState(0, "Hit1");
        sawHit2 = sawHit2 || animatorOf(*walker).isInState(0, "Hit2");
        EXPECT_EQ(sfx.clip(), clip);
        EXPECT_TRUE(sfx.isPlaying());
        // Slightly more than the one-second cooldown; a shorter step would make the next hit an
        // ignored one that plays nothing new.
        advance(1.05f);
    }
    EXPECT_TRUE(sawHit1);
    EXPECT_TRUE(sawHit2);
}

struct CooldownCase {
    const char* label;
    float gap;
    float healthAfterSecondHit;
};

const CooldownCase cooldownCases[] = {
    {"SameFrame", 0.0f, 80.0f},
    {"HalfASecond", 0.5f, 80.0f},
    {"JustUnderASecond", 0.95f, 80.0f},
    {"AfterASecond", 1.05f, 60.0f},
};

class EnemyCooldownTest : public EnemyDamageTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(EnemyCooldownTest, AcceptsOneHitPerSecond)
{
    const CooldownCase& c = GetParam();
    walker->DoDamge(20.0f, 1, 0);
    advance(c.gap);
    walker->DoDamge(20.0f, 1, 0);
    EXPECT_FLOAT_EQ(walker->health, c.healthAfterSecondHit);
}

INSTANTIATE_TEST_SUITE_P(EnemyGaps, EnemyCooldownTest, ::testing::ValuesIn(cooldownCases));

TEST_F(EnemyDamageTest, IgnoredHitStillEngagesACharacterThatDroppedOut)
{
    walker->DoDamge(10.0f, EnemyStates::staggeringHit, 0);
    EXPECT_FALSE(walker->isinitialized);
    EXPECT_TRUE(walker->delayInDead);
    walker->DoDamge(10.0f, 1, 0);
    EXPECT_TRUE(walker->isinitialized);
    EXPECT_FLOAT_EQ(walker->health, 90.0f);
}

TEST_F(EnemyDamageTest, TypeTwoPostponesDeathForOnePointTwoSeconds)
{
    EnemyStates& e = gangster({0, 0, 5});
    frame();
    e.DoDamge(100.0f, EnemyStates::staggeringHit, 0);
    frame();
    EXPECT_FALSE(e.isDead);
    EXPECT_TRUE(e.object().activeSelf());
    advance(1.1f);
    EXPECT_TRUE(e.delayInDead);
    EXPECT_FALSE(e.isDead);
    advance(0.2f);
    EXPECT_FALSE(e.delayInDead);
    EXPECT_TRUE(e.isDead);
    EXPECT_FALSE(e.object().activeSelf());
}

TEST_F(EnemyDamageTest, BulletDamageTakesFiftyAndStopsTheRunAnimation)
{
    // Takes no arguments: the amount of 50 and the deadWay of 1 are fixed inside the call.
    walker->BulletDamage();
    EXPECT_FLOAT_EQ(walker->health, 50.0f);
    EXPECT_EQ(walker->deadWay, 1);
    EXPECT_FALSE(walker->canMoveAnim);
    EXPECT_FALSE(animatorOf(*walker).getBool("canMove"));
}

// A projectile flying through the character's trigger volume along +x.
SceneObject& projectile(World& world, const std::string& tag, glm::vec3 from, float speed)
{
    SceneObject& shot = world.create("Shot");
    shot.setTag(tag);
    shot.transform().setPosition(from);
    BodySettings body;
    body.useGravity = false;
    // Continuous detection sweeps the path between physics steps, so a fast, small shot cannot
    // jump over a collider.
    body.collisionDetection = CollisionDetection::ContinuousDynamic;
    auto& rb = shot.add<RigidBody>(body);
    // As a trigger the shot passes through the solid capsule instead of bouncing off it, which
    // lets it leave on the far side.
    shot.add<Collider>(sphereShape(0.05f)).setTrigger(true);
    rb.setVelocity({speed, 0, 0});
    return shot;
}

struct PassCase {
    const char* label;
    const char* tag;
    float healthAfter;
    bool shotRemoved;
};

const PassCase passCases[] = {
    {"PlayerBullet", "Bullet", 50.0f, true},
    {"EnemyBullet", "EnemyBullet", 100.0f, false},
    {"Untagged", "Untagged", 100.0f, false},
};

class EnemyBulletPassTest : public EnemyDamageTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EnemyBulletPassTest, OnlyPlayerBulletsHurtWhenLeavingTheVolume)
{
    const PassCase& c = GetParam();
    // Held through a Ref, because the character may destroy the shot; the handle then tests as
    // empty, where a plain reference would dangle.
    Ref<SceneObject> shot = projectile(world, c.tag, {-2, 1, 0}, 10.0f);
    advance(0.15f);
    // Inside the volume it has not hurt yet.
    EXPECT_FLOAT_EQ(walker->health, 100.0f);
    // At 10 m/s from x = -2 the shot is near x = -0.5 after 0.15 s, the near face of the 1 m wide
    // trigger box. Another 0.3 s brings it to about x = 2.5, past the far face, so the exit has
    // been reported.
    advance(0.3f);
    EXPECT_FLOAT_EQ(walker->health, c.healthAfter);
    EXPECT_EQ(!shot, c.shotRemoved);
    if (c.shotRemoved) {
        EXPECT_TRUE(walker->isinitialized);
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyTags, EnemyBulletPassTest, ::testing::ValuesIn(passCases));

TEST_F(EnemyDamageTest, DamageCollidersFollowTheirOperations)
{
    auto limb = [&](const char* name) -> SceneObject& {
        SceneObject& o = world.create(name, &walker->object());
        o.setActive(false);
        return o;
    };
    SceneObject& rightHand = limb("RightHand");
    SceneObject& leftHand = limb("LeftHand");
    SceneObject& rightLeg = limb("RightLeg");
    SceneObject* destroyedHand = &world.create("Lost", &walker->object());
    walker->handColliders = {rightHand, leftHand, destroyedHand, nullptr};
    walker->legsCollides = {rightLeg};
    world.destroy(*destroyedHand);
    frame();

    struct Step {
        const char* operation;
        bool hands;
        bool legs;
    };
    const Step steps[] = {
        {"EnableHandDamage", true, false},   {"DisableHandDamage", false, false},
        {"EnableLegsDamage", false, true},   {"DisableLegsDamage", false, false},
        {"OpenDamageColliders", true, true}, {"CloseDamageColliders", false, false},
    };
    for (const Step& s : steps) {
        world.call(*walker, s.operation);
        EXPECT_EQ(rightHand.activeSelf(), s.hands) << s.operation;
        EXPECT_EQ(leftHand.activeSelf(), s.hands) << s.operation;
        EXPECT_EQ(rightLeg.activeSelf(), s.legs) << s.operation;
    }
}

TEST_F(EnemyDamageTest, PowerReactionSuspendsFightingThenKills)
{
    EnemyStates& e = gangster({0, 0, 9});
    frame();
    // The call itself stops the movement and sets the animator. The postponed death and the drop
    // out of the fight are checked only after two frames, and dying then takes the same 1.2 s as a
    // type 2 hit.
    e.EnemyReactionPower();
    EXPECT_TRUE(e.heroPower);
    EXPECT_FALSE(e.follow);
    EXPECT_FLOAT_EQ(animatorOf(e).getFloat("Speed"), 0.0f);
    EXPECT_TRUE(animatorOf(e).getBool("FightIdle"));
    EXPECT_FALSE(animatorOf(e).getBool("canMove"));
    frames(2);
    EXPECT_TRUE(e.delayInDead);
    EXPECT_FALSE(e.isinitialized);
    EXPECT_FALSE(e.follow);
    EXPECT_EQ(bodyOf(e).velocity(), glm::vec3(0.0f));
    advance(1.1f);
    EXPECT_FALSE(e.isDead);
    advance(0.2f);
    EXPECT_TRUE(e.isDead);
    EXPECT_FALSE(e.object().activeSelf());
}

TEST_F(EnemyDamageTest, PowerAnimFinishesWithoutABody)
{
    EnemyStates& e = gangster({0, 0, 9});
    // A body template is assigned on purpose: without one, the missing copy at the end would prove
    // nothing.
    e.deadBody = makeTemplate("Body", [](SceneObject&) {});
    e.agent = e.object().add<StandIn>();
    frame();
    world.call(e, "DoPowerAnim");
    EXPECT_TRUE(e.isDead);
    EXPECT_FLOAT_EQ(e.health, 0.0f);
    EXPECT_TRUE(animatorOf(e).isInState(0, "FLANK_Y"));
    EXPECT_TRUE(animatorOf(e).applyRootMotion());
    EXPECT_FALSE(e.agent->enabled());
    EXPECT_FALSE(bodyOf(e).useGravity());
    auto colliders = e.object().getAll<Collider>();
    // Index 0 is the solid capsule and index 1 the trigger box, in the order in which character()
    // adds them. Swapping those two lines in the fixture would break this check.
    EXPECT_FALSE(colliders[0]->enabled());
    EXPECT_TRUE(colliders[1]->enabled());
    // Health is already 0, so these frames give the ordinary death a chance to run. It must not,
    // since it would hide the object and leave a body.
    frames(3);
    EXPECT_TRUE(e.object().activeSelf());
    EXPECT_EQ(liveNamed("Body(Clone)"), 0);
}

TEST_F(EnemyDamageTest, CloseAnimatorSwitchesOffTheAnimatorAndTheBehaviour)
{
    world.call(*walker, "CloseAnimator");
    EXPECT_FALSE(animatorOf(*walker).enabled());
    EXPECT_FALSE(walker->enabled());
}

TEST_F(EnemyDamageTest, AnimationEventsNameBoundOperations)
{
    // Animation events find operations by text, so a renamed or unbound one would not be caught by
    // the compiler; find returns null for it here.
    for (const char* name : {"ResetActionBool", "ResetDamage", "ResetDelayInDead", "PowerStarted", "OnReset"})
        EXPECT_NE(walker->operations().find(name), nullptr) << name;
}

} // namespace
} // namespace dt::test
