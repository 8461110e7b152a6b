#include "content/kit_content.h"

#include "content/animator_kit.h"
#include "content/enemy_content.h"
#include "content/gun_models.h"
#include "content/people_content.h"
#include "content/player_content.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "enemies/destroy_object.h"
#include "enemies/fist_swing.h"
#include "enemies/mission_bullet_hit.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/kit/kit_bullet.h"
#include "platform/kit/kit_damage_receivers.h"
#include "platform/kit/kit_effect.h"
#include "platform/kit/kit_grenade.h"
#include "platform/kit/kit_gun.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"
#include "platform/render/render_shape.h"
#include "platform/skeleton/skeleton_poser.h"
#include "player/shooter_enemy.h"
#include "player/shooter_health_bar.h"
#include "player/shooter_pickups.h"
#include "player/shooter_player.h"
#include "player/shooter_zombie.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dt {

namespace {

using namespace anim;

// The player, the fighters and the informer use the same capsule. Its centre is set at half the
// height, so each root object stands at foot level.
constexpr float bodyRadius = 0.35f;
constexpr float bodyHeight = 1.8f;
constexpr int zombieFistDamage = 25;

// What the kit's animators show on a person of bones.
// Where the aimed pistol's muzzle comes to, from the player's feet.
constexpr glm::vec3 aimedMuzzle{0.1f, 1.6f, 0.74f};

const std::vector<MotionCue> kitPlayerCues{
    {.parameter = param::Aiming, .motion = Motion::AimPistol, .part = BodyPart::UpperBody},
    {.state = "Punch1", .motion = Motion::PunchRight},
    {.state = "Punch2", .motion = Motion::PunchLeft},
    {.state = "Kick1", .motion = Motion::KickRight},
    {.state = "Kick2", .motion = Motion::KickLeft},
    {.state = "Hit", .motion = Motion::Hit},
    {.state = "Death", .motion = Motion::Death},
};
// Idle and Walk have no cue here because standing and walking are shown through the locomotion
// setting, by speed.
const std::vector<MotionCue> kitFighterCues{
    {.state = "Punch", .motion = Motion::PunchRight},
    {.state = "Hit", .motion = Motion::Hit},
    {.state = "Death", .motion = Motion::Death},
};

Outfit zombieOutfit()
{
    Outfit o;
    o.skin = {0.55f, 0.68f, 0.45f, 1.0f};
    o.top = {0.35f, 0.3f, 0.25f, 1.0f};
    o.shortSleeves = true;
    o.trousers = {0.25f, 0.22f, 0.2f, 1.0f};
    o.headwear = Headwear::Bald;
    o.build = 0.9f;
    return o;
}

Humanoid dress(SceneObject& root, const Outfit& outfit, Animator& animator, const std::vector<MotionCue>& cues,
               LocomotionCue pace)
{
    Humanoid figure = buildHumanoid(root, {outfit, PersonMotions::Still, animator});
    figure.poser->cues = cues;
    figure.poser->locomotion = std::move(pace);
    return figure;
}

// A fist that strikes ahead when shown and then pulls back, so what it struck
// sees it leave; the body's punch shows it.
SceneObject& fist(SceneObject& root, const char* name, const char* tag, glm::vec3 strike, float radius)
{
    // The tag tells the two sides apart: the player's fist is "HitBox" and the fighters' is
    // "C_HitBox".
    SceneObject& box = child(name, root, strike);
    box.setTag(tag);
    trigger(box, sphereShape(radius));
    auto& swing = box.add<FistSwing>();
    swing.strikePosition = strike;
    // Same side and height but behind the body. A fighter's fist striking at z = 1 goes back to z
    // = -3, far enough to leave what it touched.
    swing.pulledBackPosition = {strike.x, strike.y, -3.0f};
    // Starts hidden, so no blow lands before an animation event shows it.
    box.setActive(false);
    return box;
}

SceneObject& effect(const char* name, SceneObject& parent, glm::vec3 position, glm::vec4 colour)
{
    SceneObject& e = child(name, parent, position);
    shape(e, ShapeKind::Sphere, glm::vec3(0.25f), colour).castShadow = false;
    e.add<KitEffect>();
    // Used for blood and the muzzle flash, which stay unseen until something activates them.
    e.setActive(false);
    return e;
}

std::shared_ptr<const AnimatorController> healthBarAnimatorController()
{
    static const auto controller =
        shared({}, {baseLayer({state("Steady", 1.0f, true), state("Hit", 0.3f, false, {afterPlay("Steady")}),
                               state("Hit1", 0.3f, false, {afterPlay("Steady")})})});
    return controller;
}

void healthBar(SceneObject& root, bool zombie)
{
    // Floats 0.45 above the head, at a height of 2.25.
    SceneObject& bar = child("HealthBar", root, {0, bodyHeight + 0.45f, 0});
    shape(bar, ShapeKind::Box, {1.0f, 0.12f, 0.02f}, {0.1f, 0.1f, 0.1f, 0.8f}).castShadow = false;
    // A little in front of the backing, so the two boxes don't overlap in the same plane and
    // flicker.
    SceneObject& fill = child("Fill", bar, {0, 0, -0.02f});
    shape(fill, ShapeKind::Box, {0.96f, 0.09f, 0.02f}, {0.85f, 0.15f, 0.15f, 1.0f}).castShadow = false;
    bar.add<Animator>(healthBarAnimatorController());
    auto& view = bar.add<ShooterHealthBar>();
    view.fill = fill;
    view.ZombieBar = zombie;
}

struct FighterLook {
    const char* tag;
    Outfit outfit;
    bool zombie;
};

template <class Fighter>
Fighter& fighter(SceneObject& root, const FighterLook& look)
{
    root.setTag(look.tag);
    BodySettings body;
    body.mass = 70.0f;
    body.freezeRotation = {true, true, true};
    root.add<RigidBody>(body);
    root.add<Collider>(capsuleShape(bodyRadius, bodyHeight, Axis::Y, {0, bodyHeight / 2, 0}));
    auto& animator = root.add<Animator>(kitFighterAnimatorController());
    dress(root, look.outfit, animator, kitFighterCues, {.parameter = param::Speed, .walkAt = 1.4f, .runAt = 4.5f});
    auto& f = root.add<Fighter>();
    f.fist = fist(root, "Fist", tag::C_HitBox, {0.2f, 1.3f, 1.0f}, 0.25f);
    f.bloodEffect = effect("Blood", root, {0, 1.3f, 0.3f}, {0.7f, 0.0f, 0.0f, 1.0f});
    healthBar(root, look.zombie);
    return f;
}

} // namespace

std::shared_ptr<const AnimatorController> kitPlayerAnimatorController()
{
    static const auto controller = [] {
        std::vector<Parameter> parameters = {{param::Forward, ParameterType::Float},
                                             {param::Strafe, ParameterType::Float},
                                             {"Death", ParameterType::Trigger}};
        const char* attacks[] = {"Punch1", "Punch2", "Kick1", "Kick2"};
        for (const char* flag : {param::Aiming, "Throw", param::Hit, param::IdleState, param::Punch1, param::Punch2,
                                 param::Kick1, param::Kick2, "BombPlating"})
            parameters.push_back({flag, ParameterType::Bool});

        const std::vector<Condition> still = {{param::Forward, ConditionMode::Less, 0.01f},
                                              {param::Forward, ConditionMode::Greater, -0.01f},
                                              {param::Strafe, ConditionMode::Less, 0.01f},
                                              {param::Strafe, ConditionMode::Greater, -0.01f}};
        std::vector<Transition> fromGround = {when("Hit", {is(param::Hit)})};
        for (const char* a : attacks)
            fromGround.push_back(when(a, {is(a)}));
        AnimationState idle = state("Idle", 1.0f, true, fromGround, {{0.0f, "IdleStateChange"}});
        for (auto [parameter, mode] : {std::pair{param::Forward, ConditionMode::Greater},
                                       {param::Forward, ConditionMode::Less},
                                       {param::Strafe, ConditionMode::Greater},
                                       {param::Strafe, ConditionMode::Less}})
            idle.transitions.push_back(
                when("Move", {{parameter, mode, mode == ConditionMode::Greater ? 0.01f : -0.01f}}));
        AnimationState move = state("Move", 0.8f, true, fromGround);
        move.transitions.push_back(when("Idle", still));

        AnimatorLayer base = baseLayer({std::move(idle), std::move(move)});
        // Longer than the attack's own 0.9 s, so the attack boolean is clear
        // before the state could start over.
        for (const char* a : attacks)
            base.states.push_back(
                state(a, 1.0f, false, {afterPlay("Idle")}, {{0.3f, "EnableHitBoxes"}, {0.6f, "DisableHitBoxes"}}));
        base.states.push_back(
            state("Hit", 0.5f, false, {afterPlay("Idle")}, {{0.0f, "DisableHitBoxes"}, {1.0f, "HitBoolFalse"}}));
        base.states.push_back(state("Death", 1.5f, false, {}, {{0.0f, "DisableHitBoxes"}}));
        base.anyStateTransitions = {when("Death", {is("Death")})};
        return shared(std::move(parameters), {std::move(base)});
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> kitFighterAnimatorController()
{
    static const auto controller = [] {
        const Transition dies = when("Death", {is("Dead")});
        AnimatorLayer base = baseLayer({
            state("Idle", 1.0f, true,
                  {dies, when("Punch", {is(param::Punch)}),
                   when("Walk", {{param::Speed, ConditionMode::Greater, 0.1f}})}),
            state("Walk", 0.8f, true,
                  {dies, when("Punch", {is(param::Punch)}), when("Idle", {{param::Speed, ConditionMode::Less, 0.1f}})}),
            state("Punch", 0.9f, true, {dies, when("Idle", {isNot(param::Punch)})},
                  {{0.45f, "FistOn"}, {0.8f, "FistOff"}}),
            state("Hit", 0.5f, false, {dies, afterPlay("Idle")}, {{0.0f, "FistOff"}}),
            state("Death", 2.0f, false, {}, {{0.0f, "FistOff"}}),
        });
        return shared(
            {{param::Speed, ParameterType::Float}, {param::Punch, ParameterType::Bool}, {"Dead", ParameterType::Bool}},
            {std::move(base)});
    }();
    return controller;
}

KitTemplates makeKitTemplates(const EnemyTemplates& enemies)
{
    KitTemplates t;
    t.bullet = makeTemplate("KitBullet", [](SceneObject& root) {
        shape(root, ShapeKind::Sphere, glm::vec3(0.1f), {1.0f, 0.95f, 0.5f, 1.0f}).castShadow = false;
        root.add<KitBullet>().impact = missionBulletHit;
    });
    t.blast = makeTemplate("KitBlast", [](SceneObject& root) {
        shape(root, ShapeKind::Sphere, glm::vec3(4.0f), {1.0f, 0.55f, 0.1f, 0.6f}).castShadow = false;
        soundSource("BlastSound", root, "Explosion", 1.5f).setPlayOnEnable(true);
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 1;
    });
    t.grenade = makeTemplate("KitGrenade", [blast = t.blast](SceneObject& root) {
        BodySettings body;
        body.mass = 0.4f;
        body.collisionDetection = CollisionDetection::ContinuousDynamic;
        root.add<RigidBody>(body);
        root.add<Collider>(sphereShape(0.1f));
        shape(root, ShapeKind::Sphere, glm::vec3(0.2f), {0.2f, 0.3f, 0.15f, 1.0f});
        root.add<KitGrenade>().blast = blast;
    });
    t.zombie = makeTemplate("Zombie", [cash = enemies.cash](SceneObject& root) {
        auto& z = fighter<ShooterZombie>(root, {tag::Enemy, zombieOutfit(), true});
        root.add<KitZombieDamageReceiver>();
        z.Damage = zombieFistDamage;
        z.DeathSound = soundSource("DeathSound", root, "EnemyDeath", 0.8f);
        z.CashPrepab = cash;
    });
    t.enemy = makeTemplate("KitEnemy", [](SceneObject& root) {
        auto& e = fighter<ShooterEnemy>(root, {tag::Enemy, gangsterOutfit(0), false});
        root.add<KitEnemyDamageReceiver>();
        e.moveSpeed = 3.0f;
    });
    t.police = makeTemplate("KitPolice", [](SceneObject& root) {
        auto& e = fighter<ShooterEnemy>(root, {"PoliceMan", policeOutfit(), false});
        root.add<KitEnemyDamageReceiver>();
        e.moveSpeed = 3.2f;
        e.sightRange = 25.0f;
    });
    return t;
}

ShooterPlayer& buildKitPlayer(World& world, const KitTemplates& templates, glm::vec3 position)
{
    SceneObject& root = world.create("KitPlayer");
    root.setTag(tag::Player);
    root.setLayer(playerLayer);
    root.transform().setPosition(position);
    BodySettings body;
    body.kinematic = true;
    body.useGravity = false;
    root.add<RigidBody>(body);
    auto& capsule = root.add<Collider>(capsuleShape(bodyRadius, bodyHeight, Axis::Y, {0, bodyHeight / 2, 0}));
    auto& animator = root.add<Animator>(kitPlayerAnimatorController());
    const int look =
        std::clamp(world.engine().preferences().getInt(key::SelectedPlayer), 0, playableCharacterCount - 1);
    const Humanoid figure = dress(root, playerOutfit(look), animator, kitPlayerCues,
                                  {.parameter = param::Forward, .walkAt = 0.5f, .runAt = 1.0f});

    auto& player = root.add<ShooterPlayer>();
    player.characterCollider = capsule;
    player.animator = animator;
    player.MeleeString = {"Punch1", "Punch2", "Kick1", "Kick2"};
    player.hitSound = soundSource("HitSound", root, "PlayerHurt", 0.4f);
    player.deathSound = soundSource("DeathSound", root, "PlayerDeath", 1.0f);
    player.hitBoxes = {fist(root, "FistHitBox", tag::HitBox, {0.15f, 1.3f, 1.1f}, 0.3f)};
    player.grenade = templates.grenade;
    player.throwPoint = child("ThrowPoint", root, {0.3f, 1.6f, 0.6f});

    // Shots leave square to the body, where the aimed pistol's muzzle comes
    // to; the pistol in his fist points along their line.
    SceneObject& gunObject = child("KitGun", root, aimedMuzzle);
    auto& gun = gunObject.add<KitGun>();
    gun.bullet = templates.bullet;
    gun.muzzle = child("Muzzle", gunObject);
    SceneObject& pistol = child("Pistol", *figure.rightGrip);
    const GunFrame drawn = buildGunModel(pistol, GunModel::Pistol);
    figure.poser->aim.aimPoint = child("AimPoint", *gun.muzzle, {0, 0, 30});
    figure.poser->aim.guns.push_back({pistol, 0.52f, 0.14f, 0.0f, drawn.foreGrip});
    gun.shotSound = soundSource("ShotSound", gunObject, "GunShot", 0.3f);
    gun.muzzleFlash = effect("MuzzleFlash", *gun.muzzle, {}, {1.0f, 0.8f, 0.2f, 1.0f});
    player.gun = gun;

    SceneObject& deathCamera = child("DeathCamera", root, {0, 8, -6});
    deathCamera.transform().setLocalEulerAngles({50, 0, 0});
    auto& view = deathCamera.add<Camera>();
    view.isMain = true;
    view.depth = 5;
    deathCamera.setActive(false);
    player.DeathCamera = deathCamera;

    root.add<ShooterPickups>().CashPickUp = soundSource("CashPickUp", root, "cash", 0.4f);
    return player;
}

SceneObject& buildInformer(World& world, glm::vec3 position, SceneObject* parent)
{
    static const auto controller =
        shared({}, {baseLayer({state("Idle", 1.0f, true), state("Hit", 0.5f, false, {afterPlay("Idle")})})});
    SceneObject& informer = world.create("Informer", parent);
    informer.setTag(tag::Informer);
    informer.transform().setPosition(position);
    BodySettings body;
    body.mass = 70.0f;
    body.freezeRotation = {true, true, true};
    informer.add<RigidBody>(body);
    informer.add<Collider>(capsuleShape(bodyRadius, bodyHeight, Axis::Y, {0, bodyHeight / 2, 0}));
    auto& animator = informer.add<Animator>(controller);
    dress(informer, pedestrianOutfit(7), animator, {{.state = "Hit", .motion = Motion::Hit}}, {});
    return informer;
}

} // namespace dt
