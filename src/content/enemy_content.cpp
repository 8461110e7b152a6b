#include "content/enemy_content.h"

#include "content/animator_kit.h"
#include "content/gun_models.h"
#include "content/people_content.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "enemies/cycle_ik.h"
#include "enemies/death_anim_play.h"
#include "enemies/destroy_cash_template.h"
#include "enemies/destroy_object.h"
#include "enemies/destroy_wasted_object.h"
#include "enemies/enemy_bullets.h"
#include "enemies/enemy_gun.h"
#include "enemies/enemy_hit_feedback.h"
#include "enemies/enemy_states.h"
#include "enemies/fist_swing.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_shape.h"
#include "platform/skeleton/body_flash.h"
#include "platform/skeleton/skeleton_poser.h"

#include <string>

namespace dt {

namespace {

using namespace anim;

// Shared by the standing enemies and the cyclist; the cyclist has his own, shorter height.
constexpr float bodyRadius = 0.35f;
constexpr float bodyHeight = 1.8f;

// A fist or foot collider, switched on by the attack animations; it strikes
// ahead and then pulls back behind the character.
SceneObject& hitBox(SceneObject& root, const char* name, glm::vec3 strike)
{
    SceneObject& box = root.world().create(name, &root);
    box.setTag(tag::C_HitBox);
    box.transform().setLocalPosition(strike);
    trigger(box, sphereShape(0.2f));
    auto& swing = box.add<FistSwing>();
    swing.strikePosition = strike;
    swing.pulledBackPosition = {strike.x, strike.y, -3.0f};
    box.setActive(false);
    return box;
}

TemplateRef deadBody(const std::string& name, const Outfit& outfit)
{
    // The outfit is captured by value, so the builder does not depend on the caller's object still
    // existing when it runs.
    return makeTemplate(name, [outfit](SceneObject& root) {
        buildHumanoid(root, {.outfit = outfit, .lyingDead = true});
        root.add<DestroyWastedObject>();
    });
}

// What sets one enemy apart from another. The values are given by position in makeEnemyTemplates,
// so a new field belongs at the end; those left out keep the defaults, which describe a gangster
// who fights by hand.
struct Kind {
    std::string tag;
    Outfit outfit;
    bool police = false;
    bool shooter = false;
    float shootingDistance = 0.0f;
};

// The gun that fires stays square to the body, so shots go where the
// character faces; the one drawn is in the hand.
void buildGun(SceneObject& root, EnemyStates& states, const TemplateRef& bullet, SceneObject& hand)
{
    World& world = root.world();
    buildGunModel(child("Pistol", hand), GunModel::Pistol);
    SceneObject& gunObject = world.create("Gun", &root);
    gunObject.transform().setLocalPosition({0.25f, 1.3f, 0.3f});
    gunObject.add<AudioSource>(soundClip("EnemyGunShot", 0.3f));
    auto& gun = gunObject.add<EnemyGun>();
    SceneObject& firepoint = world.create("Firepoint", &gunObject);
    firepoint.transform().setLocalPosition({0, 0, 0.5f});
    SceneObject& flash = world.create("MuzzleFlash", &firepoint);
    glow(shape(flash, ShapeKind::Sphere, glm::vec3(0.12f), {1.0f, 0.8f, 0.2f, 1.0f}));
    flash.setActive(false);
    gun.Firepoint = firepoint;
    gun.Bullet = bullet;
    gun.firingParticles = flash;
    states.gunE = gun;
}

} // namespace

void buildEnemyHitFeedback(SceneObject& root, EnemyStates& states, const Humanoid& figure)
{
    World& world = root.world();
    auto& feedback = root.add<EnemyHitFeedback>();
    feedback.states = states;
    feedback.flash = *figure.flash;
    feedback.body = *figure.poser;
    SceneObject& bar = world.create("HealthBar", &root);
    bar.transform().setLocalPosition({0, 2.1f, 0});
    shape(bar, ShapeKind::Box, {feedback.barWidth + 0.06f, 0.13f, 0.02f}, {0.05f, 0.05f, 0.05f, 1.0f}).castShadow =
        false;
    SceneObject& fill = world.create("HealthFill", &bar);
    shape(fill, ShapeKind::Box, {feedback.barWidth, 0.08f, 0.03f}, {0.95f, 0.12f, 0.1f, 1.0f}, {0, 0, -0.01f})
        .castShadow = false;
    bar.setActive(false);
    feedback.healthBar = bar;
    feedback.healthFill = fill;
}

namespace {

// The order matters: the figure is built around the Animator, and the hit feedback needs the
// figure. The weapon comes last, since a pistol is placed in the figure's right hand.
void buildEnemy(SceneObject& root, const Kind& kind, const EnemyTemplates& t)
{
    root.setTag(kind.tag);
    BodySettings body;
    body.mass = 70.0f;
    // Facing is set by code; physics must not tip the character over.
    body.freezeRotation = {true, true, true};
    root.add<RigidBody>(body);
    // Centred at half the height, 1.8 / 2 = 0.9, so the root's origin is at the feet and an enemy
    // can be placed by a point on the ground.
    root.add<Collider>(capsuleShape(bodyRadius, bodyHeight, Axis::Y, {0, bodyHeight / 2, 0}));
    // The volume that player bullets pass through; clear of the ground so it
    // does not keep a pair with it.
    trigger(root, boxShape({1.0f, 1.8f, 1.0f}, {0, 1.0f, 0}));
    auto& animator = root.add<Animator>(enemyAnimatorController());
    Humanoid figure = buildHumanoid(root, {kind.outfit, PersonMotions::Enemy, animator});

    auto& states = root.add<EnemyStates>();
    states.isinitialized = true;
    states.isPedestrain = false;
    states.Enemy = !kind.police;
    states.Police = kind.police;
    // Exactly one of canFight and canShoot is set, matching the choice at the end between a gun
    // and striking limbs.
    states.canFight = !kind.shooter;
    states.canShoot = kind.shooter;
    states.shootingDistance = kind.shootingDistance;
    states.deadBody = kind.police ? t.policeDeadBody : t.gangsterDeadBody;
    states.BurnedBody = kind.police ? t.policeBurnedBody : t.gangsterBurnedBody;
    states.CashTemplate = t.cash;
    states.HurtSfx = soundSource("HurtSfx", root, "EnemyHurt", 0.4f);
    states.HurtClip = soundClip("EnemyHurt", 0.4f);
    states.DeathSound = soundClip("EnemyDeath", 0.8f);

    buildEnemyHitFeedback(root, states, figure);

    // A shooter gets no fist or foot colliders, so its limb lists are not filled here. The shared
    // controller still sends CloseDamageColliders when it is hit, and the receiver has to accept
    // that.
    if (kind.shooter) {
        buildGun(root, states, t.enemyBullet, *figure.rightGrip);
        return;
    }
    addFightingLimbs(root, states);
}

TemplateRef enemy(const std::string& name, const Kind& kind, const EnemyTemplates& t)
{
    // Both records are captured by value. The copy of `t` holds what was set at the time of this
    // call; templates assigned to the caller's record later do not reach this enemy.
    return makeTemplate(name, [kind, t](SceneObject& root) { buildEnemy(root, kind, t); });
}

// A grip or pedal of the bicycle that a limb is pinned to.
SceneObject& limbTarget(SceneObject& bicycle, const char* name, glm::vec3 position)
{
    SceneObject& point = bicycle.world().create(name, &bicycle);
    point.transform().setLocalPosition(position);
    return point;
}

// A bar of the bicycle's frame from one point to another, in its own frame.
void tube(SceneObject& bicycle, const char* name, glm::vec3 from, glm::vec3 to, float thickness, glm::vec4 colour)
{
    SceneObject& bar = child(name, bicycle, (from + to) * 0.5f);
    bar.transform().lookAt(bicycle.transform().transformPoint(to));
    shape(bar, ShapeKind::Box, {thickness, thickness, glm::distance(from, to)}, colour);
}

// Two wheels, a diamond frame, saddle and handlebar, facing +z.
void bicycleShape(SceneObject& bicycle)
{
    const glm::vec4 frame{0.1f, 0.35f, 0.7f, 1.0f};
    const glm::vec4 black{0.08f, 0.08f, 0.08f, 1.0f};
    constexpr float radius = 0.34f;
    for (float z : {0.52f, -0.52f}) {
        SceneObject& wheel = child(z > 0 ? "FrontWheel" : "RearWheel", bicycle, {0, radius, z});
        wheel.transform().setLocalEulerAngles({0, 0, 90});
        shape(wheel, ShapeKind::Cylinder, {2 * radius, 0.05f, 2 * radius}, black);
        shape("Hub", wheel, ShapeKind::Cylinder, {0.3f, 0.07f, 0.3f}, {0, 0, 0}, {0.6f, 0.6f, 0.62f, 1.0f});
    }
    const glm::vec3 rearAxle{0, radius, -0.52f}, frontAxle{0, radius, 0.52f};
    const glm::vec3 crank{0, 0.32f, -0.02f}, seat{0, 0.88f, -0.18f}, head{0, 0.9f, 0.42f};
    tube(bicycle, "SeatTube", crank, seat, 0.045f, frame);
    tube(bicycle, "TopTube", seat, head, 0.045f, frame);
    tube(bicycle, "DownTube", crank, head, 0.05f, frame);
    tube(bicycle, "ChainStay", crank, rearAxle, 0.035f, frame);
    tube(bicycle, "SeatStay", seat, rearAxle, 0.03f, frame);
    tube(bicycle, "Fork", head, frontAxle, 0.04f, frame);
    tube(bicycle, "Stem", head, {0, 1.05f, 0.52f}, 0.04f, black);
    tube(bicycle, "Handlebar", {-0.27f, 1.05f, 0.55f}, {0.27f, 1.05f, 0.55f}, 0.035f, black);
    shape("Saddle", bicycle, ShapeKind::Box, {0.14f, 0.05f, 0.26f}, seat + glm::vec3(0, 0.03f, 0), black);
    tube(bicycle, "Cranks", {-0.15f, 0.3f, 0.0f}, {0.15f, 0.3f, 0.0f}, 0.03f, {0.6f, 0.6f, 0.62f, 1.0f});
}

} // namespace

void addFightingLimbs(SceneObject& root, EnemyStates& states)
{
    states.handColliders = {hitBox(root, "RightHand", {0.25f, 1.3f, 0.7f}),
                            hitBox(root, "LeftHand", {-0.25f, 1.3f, 0.7f})};
    states.legsCollides = {hitBox(root, "RightLeg", {0.15f, 0.6f, 0.7f}),
                           hitBox(root, "LeftLeg", {-0.15f, 0.6f, 0.7f})};
}

std::shared_ptr<const AnimatorController> enemyAnimatorController()
{
    static const auto controller = [] {
        std::vector<Parameter> parameters = {{param::Speed, ParameterType::Float},
                                             {param::canMove, ParameterType::Bool, 1.0f},
                                             {param::FightIdle, ParameterType::Bool},
                                             {param::FightIndex, ParameterType::Int},
                                             {param::Shoot, ParameterType::Bool}};
        const Condition fightIdle{param::FightIdle, ConditionMode::If};
        const Condition notFightIdle{param::FightIdle, ConditionMode::IfNot};
        const std::vector<AnimationEvent> closeColliders{{0.0f, "CloseDamageColliders"}};
        AnimatorLayer base = baseLayer({
            state("Idle", 1.0f, true,
                  {when("FightIdle", {fightIdle}), when("Run", {{param::Speed, ConditionMode::Greater, 1.0f}})}),
            state("Run", 0.7f, true,
                  {when("FightIdle", {fightIdle}), when("Idle", {{param::Speed, ConditionMode::Less, 0.1f}})}),
            state("FightIdle", 1.0f, true,
                  {when("Punch", {{param::FightIndex, ConditionMode::Equals, 1.0f}}),
                   when("Kick", {{param::FightIndex, ConditionMode::Equals, 2.0f}}), when("Shooting", {{param::Shoot}}),
                   when("Run", {notFightIdle})}),
            state("Punch", 0.8f, false, {afterPlay("FightIdle")},
                  {{0.3f, "EnableHandDamage"}, {0.6f, "DisableHandDamage"}}),
            state("Kick", 0.9f, false, {afterPlay("FightIdle")},
                  {{0.3f, "EnableLegsDamage"}, {0.65f, "DisableLegsDamage"}}),
            state("Shooting", 1.0f, true, {when("Run", {notFightIdle})}),
            // A hit cuts an attack short, so its colliders must not stay live.
            state("Hit1", 0.5f, false, {afterPlay("FightIdle")}, closeColliders),
            state("Hit2", 0.5f, false, {afterPlay("FightIdle")}, closeColliders),
            state("FLANK_Y", 2.0f, false, {}, {{0.0f, "CloseDamageColliders"}, {1.0f, "CloseAnimator"}}),
        });
        return shared(std::move(parameters), {std::move(base)});
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> cyclistAnimatorController()
{
    static const auto controller = [] {
        AnimatorLayer base = baseLayer({state("Ride", 1.0f, true, {when("CycleDeath", {{param::CycleDeath}})}),
                                        state("CycleDeath", 1.5f, false, {})});
        base.ikPass = true;
        return shared({{param::CycleDeath, ParameterType::Bool}}, {std::move(base)});
    }();
    return controller;
}

EnemyTemplates makeEnemyTemplates()
{
    EnemyTemplates t;
    t.cash = makeTemplate(
        "Cash",
        [](SceneObject& root) {
            root.setTag(tag::Cash);
            trigger(root, sphereShape(0.4f, {0, 0.4f, 0}));
            shape(root, ShapeKind::Box, {0.4f, 0.1f, 0.25f}, {0.2f, 0.7f, 0.2f, 1.0f}, {0, 0.4f, 0});
            root.add<DestroyCashTemplate>().DestroyTime = cashLifetime;
        },
        Pose{{}, fromEulerDegrees({0, 45, 0})});
    t.enemyBullet = makeTemplate("EnemyBullet", [](SceneObject& root) {
        root.setTag(tag::EnemyBullet);
        BodySettings body;
        body.useGravity = false;
        body.collisionDetection = CollisionDetection::ContinuousDynamic;
        root.add<RigidBody>(body);
        root.add<Collider>(sphereShape(0.05f));
        shape(root, ShapeKind::Sphere, glm::vec3(0.1f), {1.0f, 0.9f, 0.4f, 1.0f}).castShadow = false;
        root.add<EnemyBullets>();
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 3;
    });
    t.gangsterDeadBody = deadBody("GangsterDeadBody", gangsterOutfit(0));
    t.gangsterBurnedBody = deadBody("GangsterBurnedBody", burnedOutfit());
    t.policeDeadBody = deadBody("PoliceDeadBody", policeOutfit());
    t.policeBurnedBody = deadBody("PoliceBurnedBody", burnedOutfit());
    t.gangsterFighter = enemy("GangsterFighter", {tag::Enemy, gangsterOutfit(0)}, t);
    t.gangsterGunman =
        enemy("GangsterGunman", {tag::Enemy, gangsterOutfit(1), false, true, gangsterShootingDistance}, t);
    t.policeOfficer = enemy("PoliceOfficer", {tag::Police, policeOutfit(), true, true, policeShootingDistance}, t);
    return t;
}

SceneObject& buildEndPoint(World& world, const glm::vec3& position, SceneObject* parent)
{
    SceneObject& end = world.create("EndPoint", parent);
    end.setTag(tag::CompletePoint);
    end.transform().setPosition(position);
    // An upright round volume as wide as the disc on the ground, so reaching
    // the disc's rim counts and its corners' air does not.
    constexpr float radius = 1.5f;
    trigger(end, capsuleShape(radius, 5.0f, Axis::Y, {0, 1.0f, 0}));
    shape(end, ShapeKind::Cylinder, {2 * radius, 0.1f, 2 * radius}, {1.0f, 0.85f, 0.1f, 0.5f}).castShadow = false;
    end.setActive(false);
    return end;
}

CyclistGangster buildCyclistGangster(const EnemyTemplates& templates, SceneObject& endPoint, const Pose& pose,
                                     SceneObject* parent)
{
    World& world = endPoint.world();
    CyclistGangster c;
    SceneObject& bicycle = world.create("Bicycle", parent);
    bicycle.transform().setPose(pose);
    bicycleShape(bicycle);
    SceneObject& rightGrip = limbTarget(bicycle, "HandleRight", {0.25f, 1.05f, 0.55f});
    SceneObject& leftGrip = limbTarget(bicycle, "HandleLeft", {-0.25f, 1.05f, 0.55f});
    SceneObject& rightPedal = limbTarget(bicycle, "PedalRight", {0.15f, 0.3f, 0.0f});
    SceneObject& leftPedal = limbTarget(bicycle, "PedalLeft", {-0.15f, 0.3f, 0.0f});

    SceneObject& rider = world.create("CyclistGangster", &bicycle);
    rider.setTag(tag::Gangster);
    rider.transform().setLocalPosition({0, 0.4f, -0.15f});
    BodySettings body;
    // Carried by the bicycle while riding.
    body.kinematic = true;
    body.useGravity = false;
    rider.add<RigidBody>(body);
    rider.add<Collider>(capsuleShape(bodyRadius, 1.4f, Axis::Y, {0, 0.7f, 0}));
    auto& animator = rider.add<Animator>(cyclistAnimatorController());
    rider.add<AudioSource>(soundClip("CyclistDeath", 0.8f));
    Humanoid figure = buildHumanoid(rider, {gangsterOutfit(1), PersonMotions::Rider, animator});
    // Seated on the saddle rather than standing on it.
    figure.model->transform().setLocalPosition({0, -0.2f, 0});

    auto& ik = rider.add<Cycle_IK>();
    ik.IK_rightHandTarget = rightGrip;
    ik.IK_leftHandTarget = leftGrip;
    ik.IK_rightLegTarget = rightPedal;
    ik.IK_leftLegTarget = leftPedal;

    SceneObject& sparks = world.create("HitParticle", &rider);
    sparks.transform().setLocalPosition({0, 1.0f, 0});
    shape(sparks, ShapeKind::Sphere, glm::vec3(0.2f), {0.8f, 0.0f, 0.0f, 1.0f});
    sparks.setActive(false);

    auto& death = rider.add<DeathAnimPlay>();
    death.HitParticle = sparks;
    death._Animator = animator;
    death.CashTemplate = templates.cash;
    death.EndPoint = endPoint;

    c.bicycle = &bicycle;
    c.rider = &rider;
    c.death = &death;
    c.ik = &ik;
    return c;
}

} // namespace dt
