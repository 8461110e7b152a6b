#include "enemy_fixture.h"

#include "enemies/cycle_ik.h"
#include "enemies/death_anim_play.h"
#include "enemies/destroy_cash_template.h"
#include "enemies/destroy_object.h"
#include "enemies/destroy_wasted_object.h"
#include "enemies/enemy_bullets.h"
#include "enemies/fist_swing.h"
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace dt::test {
namespace {

class EnemyContentTest : public EnemyTest {
protected:
    void SetUp() override { t = makeEnemyTemplates(); }

    SceneObject& copy(const TemplateRef& blueprint) { return instantiate(world, *blueprint, Pose{{3, 0, 3}, {}}); }

    EnemyTemplates t;
};

// Tells whether a state of that name, in any layer, carries an event with the given operation. A
// layer without the state yields a negative index and is skipped, so an unknown state gives false
// and not an error.
bool hasEvent(const AnimatorController& c, const std::string& state, const std::string& operation)
{
    for (const auto& layer : c.layers)
        if (int i = findState(layer, state); i >= 0)
            for (const auto& e : layer.states[std::size_t(i)].events)
                if (e.operation == operation)
                    return true;
    return false;
}

TEST_F(EnemyContentTest, ControllersAreWiredAndNameTheGamesStates)
{
    const auto enemy = enemyAnimatorController();
    const auto cyclist = cyclistAnimatorController();
    EXPECT_TRUE(controllerProblems(*enemy).empty());
    EXPECT_TRUE(controllerProblems(*cyclist).empty());
    // Parameters and states are found by name, and a negative index means the name is missing.
    for (const char* p : {"Speed", "canMove", "FightIdle", "FightIndex", "Shoot"})
        EXPECT_GE(findParameter(*enemy, p), 0) << p;
    for (const char* s : {"Hit1", "Hit2", "FLANK_Y"})
        EXPECT_GE(findState(enemy->layers[0], s), 0) << s;
    // Each strike needs both events of its pair, one to begin the damage and one to end it.
    EXPECT_TRUE(hasEvent(*enemy, "Punch", "EnableHandDamage"));
    EXPECT_TRUE(hasEvent(*enemy, "Punch", "DisableHandDamage"));
    EXPECT_TRUE(hasEvent(*enemy, "Kick", "EnableLegsDamage"));
    EXPECT_TRUE(hasEvent(*enemy, "Kick", "DisableLegsDamage"));
    EXPECT_GE(findParameter(*cyclist, "CycleDeath"), 0);
    // The rider's limbs are placed through IK goals, so the first layer has to run an IK pass.
    EXPECT_TRUE(cyclist->layers[0].ikPass);
}

// What a character's side decides: how it is tagged and flagged, how far its
// gunmen shoot from and what its dead leave behind.
struct SideRules {
    const char* tag;
    bool police;
    float shootingDistance;
    TemplateRef EnemyTemplates::*body;
    TemplateRef EnemyTemplates::*burned;
};

const SideRules gang{"Enemy", false, gangsterShootingDistance, &EnemyTemplates::gangsterDeadBody,
                     &EnemyTemplates::gangsterBurnedBody};
const SideRules police{"Police", true, policeShootingDistance, &EnemyTemplates::policeDeadBody,
                       &EnemyTemplates::policeBurnedBody};

enum class Attack { Fists, Gun };

struct EnemyCase {
    const char* label;
    TemplateRef EnemyTemplates::*blueprint;
    const SideRules* side;
    Attack attack;
};

const EnemyCase enemyCases[] = {
    {"GangsterFighter", &EnemyTemplates::gangsterFighter, &gang, Attack::Fists},
    {"GangsterGunman", &EnemyTemplates::gangsterGunman, &gang, Attack::Gun},
    {"PoliceOfficer", &EnemyTemplates::policeOfficer, &police, Attack::Gun},
};

class EnemyTemplateTest : public EnemyContentTest, public ::testing::WithParamInterface<EnemyCase> {};

// Every hostile template is a whole character: a solid capsule and a trigger
// volume for shots, the shared animator, a hurt sound and cash to drop.
TEST_P(EnemyTemplateTest, EveryHostileIsAWholeCharacterReadyToFight)
{
    SceneObject& o = copy(t.*GetParam().blueprint);
    EXPECT_EQ(o.name(), std::string(GetParam().label) + "(Clone)");
    auto* e = o.get<EnemyStates>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isPedestrain);
    EXPECT_TRUE(e->isinitialized);
    EXPECT_EQ(e->CashTemplate, t.cash);
    EXPECT_TRUE(e->HurtSfx);
    EXPECT_TRUE(e->HurtClip);
    ASSERT_NE(o.get<RigidBody>(), nullptr);
    EXPECT_GT(o.get<RigidBody>()->mass(), 1.0f);
    auto colliders = o.getAll<Collider>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->shape().kind, ColliderShape::Kind::Capsule);
    EXPECT_FALSE(colliders[0]->isTrigger());
    EXPECT_TRUE(colliders[1]->isTrigger());
    ASSERT_NE(o.get<Animator>(), nullptr);
    EXPECT_EQ(o.get<Animator>()->controller(), enemyAnimatorController());
}

TEST_P(EnemyTemplateTest, ItsSideDecidesItsTagItsFlagsAndWhatItsDeadLeave)
{
    const SideRules& side = *GetParam().side;
    SceneObject& o = copy(t.*GetParam().blueprint);
    const auto* e = o.get<EnemyStates>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(o.tag(), side.tag);
    EXPECT_EQ(e->Police, side.police);
    EXPECT_EQ(e->Enemy, !side.police);
    EXPECT_EQ(e->deadBody, t.*side.body);
    EXPECT_EQ(e->BurnedBody, t.*side.burned);
    if (GetParam().attack == Attack::Gun) {
        EXPECT_FLOAT_EQ(e->shootingDistance, side.shootingDistance);
    }
}

// A fighter has fists and legs that strike only while an attack shows them;
// a gunman has a gun whose muzzle lies ahead of the body, and no fists.
TEST_P(EnemyTemplateTest, ItsAttackDecidesWhetherItFightsWithFistsOrAGun)
{
    const bool gun = GetParam().attack == Attack::Gun;
    SceneObject& o = copy(t.*GetParam().blueprint);
    const auto* e = o.get<EnemyStates>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->canFight, !gun);
    EXPECT_EQ(e->canShoot, gun);
    EXPECT_EQ(static_cast<bool>(e->gunE), gun);
    if (gun) {
        ASSERT_TRUE(e->gunE);
        EXPECT_TRUE(e->gunE->Firepoint);
        EXPECT_EQ(e->gunE->Bullet, t.enemyBullet);
        EXPECT_TRUE(e->handColliders.empty());
        EXPECT_TRUE(e->legsCollides.empty());
        EXPECT_GT(e->gunE->Firepoint->transform().position().z - o.transform().position().z, 0.35f);
        return;
    }
    EXPECT_FLOAT_EQ(e->shootingDistance, 0.0f);
    ASSERT_EQ(e->handColliders.size(), 2u);
    ASSERT_EQ(e->legsCollides.size(), 2u);
    for (const auto* limbs : {&e->handColliders, &e->legsCollides})
        for (const auto& limb : *limbs) {
            EXPECT_EQ(limb->tag(), "C_HitBox");
            EXPECT_FALSE(limb->activeSelf());
            EXPECT_TRUE(limb->get<Collider>()->isTrigger());
            EXPECT_NE(limb->get<FistSwing>(), nullptr);
        }
}

INSTANTIATE_TEST_SUITE_P(EnemyKinds, EnemyTemplateTest, ::testing::ValuesIn(enemyCases));

TEST_F(EnemyContentTest, BulletIsATaggedPushableProjectileThatExpires)
{
    SceneObject& shot = copy(t.enemyBullet);
    EXPECT_EQ(shot.tag(), "EnemyBullet");
    ASSERT_NE(shot.get<RigidBody>(), nullptr);
    // Without gravity the shot keeps a straight line instead of dropping.
    EXPECT_FALSE(shot.get<RigidBody>()->useGravity());
    EXPECT_NE(shot.get<EnemyBullets>(), nullptr);
    ASSERT_NE(shot.get<DestroyObject>(), nullptr);
    Ref<SceneObject> ref = shot;
    // Slightly more than three seconds must be enough for the bullet's own DestroyObject to remove
    // it.
    advance(3.1f);
    EXPECT_FALSE(ref);
}

TEST_F(EnemyContentTest, CashIsATaggedTriggerThatExpires)
{
    SceneObject& cash = copy(t.cash);
    EXPECT_EQ(cash.tag(), "Cash");
    EXPECT_TRUE(cash.get<Collider>()->isTrigger());
    EXPECT_FLOAT_EQ(cash.get<DestroyCashTemplate>()->DestroyTime, cashLifetime);
    Ref<SceneObject> ref = cash;
    // Checks half a second before the lifetime ends and half a second after it.
    advance(cashLifetime - 0.5f);
    EXPECT_TRUE(ref);
    advance(1.0f);
    EXPECT_FALSE(ref);
}

TEST_F(EnemyContentTest, BodiesAreClearedAway)
{
    for (const TemplateRef& body : {t.gangsterDeadBody, t.gangsterBurnedBody, t.policeDeadBody, t.policeBurnedBody}) {
        SceneObject& o = copy(body);
        // A copy takes its template's name with "(Clone)" added, which is what lookups by name
        // elsewhere rely on.
        EXPECT_EQ(o.name(), body->name + "(Clone)");
        EXPECT_NE(o.get<DestroyWastedObject>(), nullptr) << body->name;
    }
    // Distinct names let a test tell which of the two bodies was left behind.
    EXPECT_NE(t.gangsterDeadBody->name, t.gangsterBurnedBody->name);
}

TEST_F(EnemyContentTest, CyclistRidesWithLimbsOnTheControls)
{
    SceneObject& end = buildEndPoint(world, {10, 0, 10});
    EXPECT_EQ(end.name(), "EndPoint");
    EXPECT_EQ(end.tag(), "CompletePoint");
    EXPECT_FALSE(end.activeSelf());
    EXPECT_TRUE(end.get<Collider>()->isTrigger());

    CyclistGangster c = buildCyclistGangster(t, end, Pose{{2, 0, 5}, fromEulerDegrees({0, 90, 0})});
    EXPECT_EQ(c.bicycle->name(), "Bicycle");
    EXPECT_EQ(c.rider->name(), "CyclistGangster");
    EXPECT_EQ(c.rider->tag(), "Gangster");
    EXPECT_EQ(c.rider->parent(), c.bicycle);
    EXPECT_EQ(c.death, c.rider->get<DeathAnimPlay>());
    EXPECT_EQ(c.ik, c.rider->get<Cycle_IK>());
    EXPECT_EQ(c.death->EndPoint.get(), &end);
    EXPECT_EQ(c.death->CashTemplate, t.cash);
    EXPECT_TRUE(c.death->HitParticle);
    EXPECT_EQ(c.death->_Animator.get(), c.rider->get<Animator>());
    EXPECT_NE(c.rider->get<AudioSource>(), nullptr);
    for (const auto* target :
         {&c.ik->IK_rightHandTarget, &c.ik->IK_leftHandTarget, &c.ik->IK_rightLegTarget, &c.ik->IK_leftLegTarget}) {
        ASSERT_TRUE(*target);
        EXPECT_EQ((*target)->parent(), c.bicycle);
    }

    frame();
    Animator& a = *c.rider->get<Animator>();
    EXPECT_FLOAT_EQ(a.getIKPositionWeight(AvatarGoal::LeftFoot), 1.0f);
    EXPECT_NEAR(glm::distance(a.getIKPosition(AvatarGoal::RightHand), c.ik->IK_rightHandTarget->transform().position()),
                0.0f, 1e-5f);

    c.death->GangsterHealth = 9;
    c.death->CountHit();
    frame();
    EXPECT_TRUE(a.isInState(0, "CycleDeath"));
    EXPECT_TRUE(end.activeSelf());
    EXPECT_EQ(liveNamed("Cash(Clone)"), 1);
}

TEST_F(EnemyContentTest, FistStrikesThenPullsBackEachTimeItIsSwitchedOn)
{
    SceneObject& fist = world.create("Fist");
    auto& swing = fist.add<FistSwing>();
    swing.strikePosition = {0, 1, 0.7f};
    swing.pulledBackPosition = {0, 1, -3};
    swing.strikeSeconds = 0.1f;
    // Switched off before the first frame, so the swing has not started when the rounds begin.
    fist.setActive(false);
    frame();

    // The second round shows that switching the fist on again restarts the strike from its
    // beginning.
    for (int round = 0; round < 2; ++round) {
        fist.setActive(true);
        // The strike position is taken on activation itself, before any frame has run.
        EXPECT_EQ(fist.transform().localPosition(), swing.strikePosition) << round;
        // 0.05 seconds is within the 0.1 of the strike. The next step brings the total to 0.15,
        // past its end.
        advance(0.05f);
        EXPECT_EQ(fist.transform().localPosition(), swing.strikePosition) << round;
        advance(0.1f);
        EXPECT_EQ(fist.transform().localPosition(), swing.pulledBackPosition) << round;
        fist.setActive(false);
    }
}

} // namespace
} // namespace dt::test
