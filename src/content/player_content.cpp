#include "content/player_content.h"

#include "content/animator_kit.h"
#include "content/gun_models.h"
#include "content/people_content.h"
#include "content/reward_badges.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "content/touch_controls_content.h"
#include "content/ui_kit.h"
#include "content/vehicle_scene.h"
#include "enemies/destroy_cash_template.h"
#include "enemies/destroy_object.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/character/third_person_camera.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_input.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_shape.h"
#include "platform/skeleton/body_flash.h"
#include "platform/skeleton/skeleton_poser.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "player/bullet_firing.h"
#include "player/damage_collider.h"
#include "player/gun_switch.h"
#include "player/hit_spark.h"
#include "player/melee_attcks.h"
#include "player/my_bullet.h"
#include "player/player_hit_feedback.h"

#include <string>
#include <vector>

namespace dt {

namespace {

using namespace anim;

// Ahead of the view, far enough that every gun converges on the crosshair.
constexpr float aimDistance = 60.0f;

SceneObject& hiddenChild(const std::string& name, SceneObject& parent, glm::vec3 position = {})
{
    SceneObject& o = child(name, parent, position);
    o.setActive(false);
    return o;
}

using ui::on;

// --- animator ---

struct Stance {
    std::string state;
    std::vector<Condition> holds;
};

// Exactly one stance holds for any mix of the weapon parameters.
std::vector<Stance> stances()
{
    std::vector<Stance> out{
        {"Locomotion", {isNot(param::Combat), isNot(param::Pistol), isNot(param::Rifle), isNot(param::Rpg)}},
        {"CombatIdle", {is(param::Combat), isNot(param::Pistol), isNot(param::Rifle), isNot(param::Rpg)}},
    };
    const char* guns[] = {"Pistol", "Rifle", "Rpg"};
    for (int g = 0; g < 3; ++g)
        for (bool aiming : {false, true}) {
            // A later gun parameter only counts while the earlier ones are clear.
            std::vector<Condition> holds;
            for (int earlier = 0; earlier < g; ++earlier)
                holds.push_back(isNot(guns[earlier]));
            holds.push_back(is(guns[g]));
            holds.push_back(aiming ? is(param::Aiming) : isNot(param::Aiming));
            out.push_back({std::string(guns[g]) + (aiming ? "Aim" : "Idle"), std::move(holds)});
        }
    return out;
}

struct Attack {
    const char* name;
    const char* limb; // "RightHand" names EnableRightHandHitBox / DisableRightHandHitBox
    const char* sound; // PunchSFX or KickSFX
};

// Each name serves as animator parameter, as state and as entry in MeleeString, and playerCues
// shows a motion for the same state. A renamed attack must change in all of these places.
const Attack attacks[] = {
    {"Punch1", "RightHand", "PunchSFX"}, {"Punch2", "LeftHand", "PunchSFX"}, {"Punch3", "RightHand", "PunchSFX"},
    {"Kick1", "RightLeg", "KickSFX"},    {"Kick2", "LeftLeg", "KickSFX"},    {"Kick3", "RightLeg", "KickSFX"},
};

AnimatorLayer baseLayer()
{
    AnimatorLayer base;
    base.name = "Base";
    std::vector<Stance> all = stances();
    for (const Stance& from : all) {
        AnimationState s = state(from.state, 1.0f, true);
        if (from.state == "Locomotion")
            s.events = {{0.1f, "FootSFX"}, {0.6f, "FootSFX"}};
        s.transitions.push_back(when("Hit1", {is(param::Hit1)}));
        s.transitions.push_back(when("Hit2", {is(param::Hit2)}));
        for (const Attack& a : attacks)
            s.transitions.push_back(when(a.name, {is(a.name)}));
        for (const Stance& to : all)
            if (to.state != from.state)
                s.transitions.push_back(when(to.state, to.holds));
        base.states.push_back(std::move(s));
    }
    for (const Attack& a : attacks) {
        std::string limb = a.limb;
        AnimationState s = state(a.name, 0.7f, false, {},
                                 {{0.3f, "Enable" + limb + "HitBox"},
                                  {0.3f, a.sound},
                                  {0.6f, "Disable" + limb + "HitBox"},
                                  {0.95f, std::string(a.name) + "AnimOff"}});
        s.transitions.push_back(afterPlay("Locomotion"));
        base.states.push_back(std::move(s));
    }
    // A hurt reaction can cut an attack short; its hit boxes must not stay live.
    std::vector<AnimationEvent> hitBoxesOff;
    for (const char* limb : {"RightHand", "LeftHand", "RightLeg", "LeftLeg"})
        hitBoxesOff.push_back({0.0f, std::string("Disable") + limb + "HitBox"});
    for (const char* hit : {"Hit1", "Hit2"}) {
        std::vector<AnimationEvent> events = hitBoxesOff;
        events.push_back({0.9f, std::string(hit) + "AnimBool"});
        AnimationState s = state(hit, 0.5f, false, {}, std::move(events));
        s.transitions.push_back(afterPlay("Locomotion"));
        base.states.push_back(std::move(s));
    }
    std::vector<AnimationEvent> dying = hitBoxesOff;
    dying.push_back({0.05f, "DeathSFX"});
    base.states.push_back(state("Die", 2.0f, false, {}, std::move(dying)));
    base.defaultState = "Locomotion";
    return base;
}

AnimatorLayer upperBodyLayer()
{
    AnimatorLayer upper;
    upper.name = "UpperBody";
    AnimationState empty = state("Empty", 1.0f, true);
    empty.transitions.push_back(when("TalkingOnPhone", {is(param::TakingCall)}));
    empty.transitions.push_back(when("TalkingOnPhone", {is("PickCall")}));
    empty.transitions.push_back(when("DiallingPhone", {is("UsePhone")}));
    AnimationState phone = state("TalkingOnPhone", 1.0f, true);
    phone.transitions.push_back(when("Empty", {isNot(param::TakingCall), isNot("PickCall")}));
    AnimationState dialling = state("DiallingPhone", 1.0f, true);
    dialling.transitions.push_back(when("Empty", {isNot("UsePhone")}));
    upper.states = {std::move(empty), std::move(phone), std::move(dialling)};
    const std::pair<const char*, float> recoils[] = {{"PistolShoot", 0.2f}, {"RifleShoot", 0.12f}, {"RpgShoot", 0.6f}};
    for (auto [name, length] : recoils) {
        AnimationState s = state(name, length, false);
        s.transitions.push_back(afterPlay("Empty"));
        upper.states.push_back(std::move(s));
    }
    upper.defaultState = "Empty";
    return upper;
}

// --- templates ---

BodySettings projectileBody()
{
    // Without gravity a shot flies straight. A small, fast body could skip through a thin collider
    // between two physics steps, which continuous detection prevents.
    BodySettings body;
    body.mass = 0.1f;
    body.useGravity = false;
    body.collisionDetection = CollisionDetection::ContinuousDynamic;
    return body;
}

// The name is also the tag, which tells one kind of pickup from another. The builder captures its
// arguments by value, so it can still run after this call has returned. The trigger, 0.5 m in
// radius and centred 0.5 m up, just touches the ground.
TemplateRef pickup(const std::string& name, ShapeKind kind, glm::vec3 size, glm::vec4 colour)
{
    return makeTemplate(name, [name, kind, size, colour](SceneObject& root) {
        root.setTag(name);
        trigger(root, sphereShape(0.5f, {0, 0.5f, 0}));
        shape(root, kind, size, colour, {0, 0.5f, 0});
    });
}

// The bonus: a wrapped present standing on the pavement, where a plain ball
// in mid-air read as a stray shape rather than something to pick up.
TemplateRef giftPickup()
{
    return makeTemplate("Bonus", [](SceneObject& root) {
        root.setTag(tag::Bonus);
        trigger(root, sphereShape(0.5f, {0, 0.5f, 0}));
        constexpr float side = 0.45f;
        const glm::vec4 wrapping{0.55f, 0.25f, 0.85f, 1.0f};
        const glm::vec4 ribbon{1.0f, 0.82f, 0.2f, 1.0f};
        shape("Box", root, ShapeKind::Box, glm::vec3(side), {0, side / 2, 0}, wrapping);
        const glm::vec3 ribbons[] = {{side + 0.02f, side + 0.02f, 0.08f}, {0.08f, side + 0.02f, side + 0.02f}};
        for (const glm::vec3& band : ribbons)
            shape("Ribbon", root, ShapeKind::Box, band, {0, side / 2, 0}, ribbon).castShadow = false;
        for (float lean : {-1.0f, 1.0f})
            shape("Bow", root, ShapeKind::Sphere, {0.16f, 0.1f, 0.1f}, {lean * 0.07f, side + 0.04f, 0}, ribbon)
                .castShadow = false;
    });
}

// An on-screen pickup flourish: what was picked up, shown for a moment just
// right of the coin count it adds to. A canvas of its own, since a copy has
// no parent, framed as the play HUD is.
TemplateRef pickupAnimation(const std::string& name, SceneObject& (*badge)(SceneObject&, glm::vec2, float), float size)
{
    return makeTemplate(name, [badge, size](SceneObject& root) {
        Canvas& canvas = root.add<Canvas>();
        canvas.sortOrder = 5;
        canvas.keepsClearOfInsets = false;
        root.add<UiRect>();
        // Level with the HUD's coin, under the health bar.
        badge(root, {-330, 224}, size).setName("Icon");
        root.add<DestroyCashTemplate>().DestroyTime = 1.0f;
    });
}

// --- character parts ---

struct GunSpec {
    const char* name;
    GunModel model;
    float fireRate;
    int bulletSpeed;
    bool rocket;
    // Aimed: the fist's place ahead of the shoulder.
    float reach, inward, rise;
};

const GunSpec gunSpecs[] = {
    // Both arms out, the left hand under the right.
    {"Pistol", GunModel::Pistol, 0.4f, 60, false, 0.52f, 0.14f, 0.0f},
    // The butt at the shoulder, the left hand out along the barrel.
    {"Rifle", GunModel::Rifle, 0.12f, 80, false, 0.32f, 0.1f, -0.04f},
    // The tube on the shoulder, reaching back past it.
    {"RocketLauncher", GunModel::RocketLauncher, 1.5f, 30, true, 0.22f, 0.06f, 0.03f},
};

// Shots leave a little ahead of the barrel, clear of the gun's own parts.
constexpr glm::vec3 aheadOfMuzzle{0.0f, 0.0f, 0.05f};

BulletFiring& buildGun(SceneObject& gunObject, const GunSpec& spec, const GunFrame& frame,
                       const PlayerCharacterSetup& setup)
{
    auto& gun = gunObject.add<BulletFiring>();
    gun.fireRate = spec.fireRate;
    gun.bulletSpeed = spec.bulletSpeed;
    gun.RocketLuncher = spec.rocket;
    gun.shootinglayerMask = Layers::everything & ~Layers::mask(playerLayer);
    SceneObject& muzzle = child("firePoint", gunObject, frame.muzzle + aheadOfMuzzle);
    SceneObject& flash = hiddenChild("muzzleFlash", muzzle);
    glow(shape(flash, ShapeKind::Sphere, glm::vec3(0.1f), {1.0f, 0.8f, 0.2f, 1.0f}));
    gun.firePoint = muzzle;
    gun.muzzleFlash = flash;
    gun.BulletSellEjectPoint = child("BulletSellEjectPoint", gunObject, frame.shellPort);
    gun.FireSound = soundSource("FireSound", gunObject, spec.rocket ? "RocketShot" : "GunShot", 0.4f);
    gun.dummyTarget = setup.view.aimTarget;
    if (const PlayerTemplates* t = setup.templates) {
        gun.projectile = spec.rocket ? t->rocket : t->bullet;
        gun.BulletShell = spec.rocket ? TemplateRef{} : t->shell;
        gun.hitSpark = t->hitSpark;
    }
    if (setup.view.camera)
        gun.PlayerCamera = setup.view.camera->object();
    return gun;
}

SceneObject& hitBox(SceneObject& body, const char* name, glm::vec3 position, int damage)
{
    SceneObject& box = hiddenChild(name, body, position);
    box.setTag(tag::HitBox);
    trigger(box, sphereShape(0.18f));
    box.add<DamageCollider>().Damage = damage;
    return box;
}

void buildEffects(SceneObject& body, MeleeAttcks& melee)
{
    melee.CoinGetParticle = hiddenChild("CoinGetParticle", body, {0, 1, 0});
    melee.CashGetParticle = hiddenChild("CashGetParticle", body, {0, 1, 0});
    melee.BonusGetParticle = hiddenChild("BonusGetParticle", body, {0, 1, 0});
    melee.LevelUpgradeParticle = hiddenChild("LevelUpgradeParticle", body, {0, 1, 0});
    melee.BloodParticle = hiddenChild("BloodParticle", body, {0, 1.4f, 0});
    melee.PunchSfx = soundSource("PunchSfx", body, "Punch", 0.3f);
    melee.KickSfx = soundSource("KickSfx", body, "Kick", 0.35f);
    melee.footstepSfx = soundSource("footstepSfx", body, "Footstep", 0.25f);
    melee.deathSfx = soundSource("deathSfx", body, "PlayerDeath", 1.2f);
    melee.hurtSfx = soundSource("hurtSfx", body, "PlayerHurt", 0.4f);
}

MeleeAttcks& buildMelee(SceneObject& player, SceneObject& body, Animator& anim, const PlayerCharacterSetup& setup)
{
    auto& melee = body.add<MeleeAttcks>();
    melee.IsPlayer = true;
    melee.PlayerHealth = 100;
    melee.CivilianDamage = 5;
    melee.BulletDamage = 4;
    melee.Anim = anim;
    for (const Attack& a : attacks)
        melee.MeleeString.emplace_back(a.name);
    melee.RightHandHitBox = hitBox(body, "RightHandHitBox", {0.25f, 1.35f, 0.55f}, 20);
    melee.LeftHandHitBox = hitBox(body, "LeftHandHitBox", {-0.25f, 1.35f, 0.55f}, 20);
    melee.RightLegHitbox = hitBox(body, "RightLegHitbox", {0.15f, 0.6f, 0.6f}, 25);
    melee.LeftLegHitBox = hitBox(body, "LeftLegHitBox", {-0.15f, 0.6f, 0.6f}, 25);
    melee.HealthFillBar = setup.bars.health;
    melee.CarHealthBar = setup.bars.carHealth;
    melee.BikeHealthBar = setup.bars.bikeHealth;
    melee.SpawnObject = setup.police;
    melee.Player = player;
    if (const PlayerTemplates* t = setup.templates) {
        melee.coinAnimTemplate = t->coinAnim;
        melee.CashAnimTemplate = t->cashAnim;
        melee.HitSpark = t->hitSpark;
        for (const Ref<SceneObject>& box :
             {melee.RightHandHitBox, melee.LeftHandHitBox, melee.RightLegHitbox, melee.LeftLegHitBox})
            if (box)
                box->get<DamageCollider>()->hitSpark = t->hitSpark;
    }
    buildEffects(body, melee);
    return melee;
}

// The physics root: a capsule that walks, steered by the camera.
ThirdPersonController& buildMovement(SceneObject& player, const PlayerCharacterSetup& setup)
{
    player.setTag(tag::Player);
    player.setLayer(playerLayer);
    BodySettings settings;
    settings.mass = 70.0f;
    // Facing is turned by the controller; physics must not tip the character over.
    settings.freezeRotation = {true, true, true};
    player.add<RigidBody>(settings);
    // Shots fly on through the upper body, so they leave the sensor's trigger
    // volume, which is when they count.
    player.add<Collider>(capsuleShape(playerBodyRadius, playerLegHeight, Axis::Y, {0, playerLegHeight / 2, 0}));
    auto& movement = player.add<ThirdPersonController>();
    movement.followCamera = setup.view.camera;
    player.add<ThirdPersonInput>();
    return movement;
}

SceneObject& missionPoint(World& world, const char* name, const glm::vec3& position, SceneObject* parent,
                          glm::vec4 colour)
{
    SceneObject& point = world.create(name, parent);
    point.setTag(name);
    point.transform().setPosition(position);
    trigger(point, boxShape({2, 3, 2}, {0, 1.5f, 0}));
    shape(point, ShapeKind::Cylinder, {2, 0.1f, 2}, colour).castShadow = false;
    return point;
}

} // namespace

std::shared_ptr<const AnimatorController> playerAnimatorController()
{
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{param::InputMagnitude, ParameterType::Float}, {param::FightIndex, ParameterType::Int}};
        for (const char* flag : {param::Pistol, param::Rifle, param::Rpg, param::Aiming, param::Combat,
                                 param::TakingCall, "UsePhone", "PickCall", param::Punch1, param::Punch2, param::Punch3,
                                 param::Kick1, param::Kick2, param::Kick3, param::Hit, param::Hit1, param::Hit2})
            c->parameters.push_back({flag, ParameterType::Bool});
        c->layers = {baseLayer(), upperBodyLayer()};
        addVehicleAnimation(*c);
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

PlayerTemplates makePlayerTemplates()
{
    PlayerTemplates t;
    t.bullet = makeTemplate("Bullet", [](SceneObject& root) {
        root.setTag(tag::Bullet);
        // A bullet glances off a character's body and so leaves its hit volume,
        // which is where gangsters and pedestrians take bullet damage.
        BodySettings body = projectileBody();
        body.bounciness = 1.0f;
        root.add<RigidBody>(body);
        root.add<Collider>(sphereShape(0.05f));
        shape(root, ShapeKind::Sphere, glm::vec3(0.1f), {1.0f, 0.95f, 0.5f, 1.0f}).castShadow = false;
        root.add<MyBullet>();
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 3;
    });
    t.hitSpark = makeTemplate("HitSpark", [](SceneObject& root) {
        glow(shape(root, ShapeKind::Sphere, glm::vec3(0.16f), {1.0f, 0.92f, 0.55f, 1.0f}));
        glow(shape("Core", root, ShapeKind::Sphere, glm::vec3(0.08f), {}, {1.0f, 1.0f, 1.0f, 1.0f}));
        root.add<HitSpark>();
    });
    t.explosion = makeTemplate("Explosion", [](SceneObject& root) {
        glow(shape(root, ShapeKind::Sphere, glm::vec3(3.0f), {1.0f, 0.5f, 0.1f, 0.7f}));
        soundSource("ExplosionSound", root, "Explosion", 1.5f).setPlayOnEnable(true);
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 2;
    });
    t.rocket = makeTemplate("Rocket", [explosion = t.explosion](SceneObject& root) {
        root.add<RigidBody>(projectileBody());
        root.add<Collider>(sphereShape(0.12f));
        shape(root, ShapeKind::Capsule, {0.16f, 0.5f, 0.16f}, {0.3f, 0.35f, 0.3f, 1.0f}).castShadow = false;
        auto& rocket = root.add<MyBullet>();
        rocket.Rocket = true;
        rocket.Explosion = explosion;
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 5;
    });
    t.shell = makeTemplate("BulletShell", [](SceneObject& root) {
        BodySettings body;
        body.mass = 0.02f;
        root.add<RigidBody>(body);
        root.add<Collider>(boxShape({0.03f, 0.03f, 0.06f}));
        shape(root, ShapeKind::Cylinder, {0.03f, 0.06f, 0.03f}, {0.85f, 0.65f, 0.2f, 1.0f}).castShadow = false;
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 3;
    });
    t.coin = pickup("Coin", ShapeKind::Cylinder, {0.5f, 0.08f, 0.5f}, {1.0f, 0.8f, 0.1f, 1.0f});
    t.cash = pickup("Cash", ShapeKind::Box, {0.45f, 0.12f, 0.25f}, {0.2f, 0.7f, 0.2f, 1.0f});
    t.bonus = giftPickup();
    t.coinAnim = pickupAnimation("CoinAnim", coinBadge, 40);
    t.cashAnim = pickupAnimation("CashAnim", banknoteBadge, 60);
    return t;
}

PlayerHealthBars buildPlayerHealthBars(SceneObject& hud, SceneObject& carHud, SceneObject& bikeHud)
{
    PlayerHealthBars bars;
    Image** targets[] = {&bars.health, &bars.carHealth, &bars.bikeHealth};
    SceneObject* parents[] = {&hud, &carHud, &bikeHud};
    const char* names[] = {"HealthFillBar", "CarHealthBar", "BikeHealthBar"};
    for (int i = 0; i < 3; ++i) {
        ui::image(std::string(names[i]) + "Back", *parents[i], healthBarCentre, healthBarSize, {0.1f, 0.1f, 0.1f, 0.8f})
            .pointerTarget = false;
        if (i == 0) {
            bars.healthTrail =
                &ui::image("HealthTrail", hud, healthBarCentre, healthFillSize, {1.0f, 0.85f, 0.4f, 1.0f});
            bars.healthTrail->pointerTarget = false;
        }
        Image& bar = ui::image(names[i], *parents[i], healthBarCentre, healthFillSize, {0.85f, 0.15f, 0.15f, 1.0f});
        bar.pointerTarget = false;
        *targets[i] = &bar;
    }
    Image& cue = ui::image("DamageCue", hud, {0, 0}, {90, 90}, {0.9f, 0.05f, 0.05f, 0.85f});
    cue.sprite = "Arrow";
    cue.pointerTarget = false;
    cue.object().setActive(false);
    bars.damageCue = cue.get<UiRect>();
    return bars;
}

PlayerView buildPlayerView(SceneObject& playerCamera)
{
    PlayerView view;
    view.camera = &playerCamera.add<ThirdPersonCamera>();
    // Back and over the right shoulder, looking a little down the street.
    view.camera->distanceScale = 1.9f;
    view.camera->framingHeight = 0.25f;
    view.camera->shoulderOffset = 0.75f;
    // Aiming, his body stays right of the joystick and the map at every
    // screen shape, between them and the crosshair.
    view.camera->nearestToLeftEdge = 0.37f;
    view.camera->seeThroughTags = peopleTags();
    playerCamera.transform().setEulerAngles({8, 0, 0});
    view.aimTarget = &child("dummyTarget", playerCamera, {0, 0, aimDistance});
    return view;
}

PlayerCharacter buildPlayerCharacter(SceneObject& player, const PlayerCharacterSetup& setup)
{
    player.world().layerNames().set(playerLayer, "Player");
    PlayerCharacter out;
    out.movement = &buildMovement(player, setup);

    // Its own kinematic body, so its trigger volume reports alone: the capsule's
    // contacts never reach the components here.
    SceneObject& body = child(DamageCollider::playerSensorName, player);
    body.setLayer(playerLayer);
    BodySettings follow;
    follow.kinematic = true;
    body.add<RigidBody>(follow);
    trigger(body, capsuleShape(playerSensorRadius, playerSensorHeight, Axis::Y, {0, playerSensorHeight / 2, 0}));
    auto& anim = body.add<Animator>(playerAnimatorController());
    out.movement->animator = anim;
    out.body = &body;
    out.figure = buildHumanoid(player, {playerOutfit(setup.look), PersonMotions::Player, anim});
    // Its guns hang from its hand and fire from there, seen or not.
    out.figure.poser->poseUnseen = true;

    auto& weapons = body.add<GunSwitch>();
    weapons.PlayerAnim = anim;
    if (setup.view.camera)
        weapons.PlayerCamera = setup.view.camera->object().get<Camera>();
    SceneObject& hand = child("Hand", *out.figure.rightGrip);
    out.movement->faceViewWhile = "Aiming";
    out.figure.poser->aim.aimPoint = setup.view.aimTarget;
    for (int i = 0; i < 3; ++i) {
        const GunSpec& spec = gunSpecs[i];
        SceneObject& gunObject = hiddenChild(spec.name, hand);
        const GunFrame frame = buildGunModel(gunObject, spec.model);
        out.guns[i] = &buildGun(gunObject, spec, frame, setup);
        weapons.Guns.emplace_back(gunObject);
        out.figure.poser->aim.guns.push_back({gunObject, spec.reach, spec.inward, spec.rise, frame.foreGrip});
    }
    SceneObject& phone = hiddenChild("CellPhone", hand);
    shape(phone, ShapeKind::Box, {0.06f, 0.12f, 0.01f}, {0.05f, 0.05f, 0.05f, 1.0f});
    weapons.CellPhone = phone;
    out.weapons = &weapons;

    out.melee = &buildMelee(player, body, anim, setup);
    auto& feedback = body.add<PlayerHitFeedback>();
    feedback.healthBar = setup.bars.health;
    feedback.healthTrail = setup.bars.healthTrail;
    feedback.damageCue = setup.bars.damageCue;
    feedback.flash = *out.figure.flash;
    feedback.body = *out.figure.poser;
    feedback.camera = setup.view.camera;
    feedback.melee = *out.melee;
    if (setup.controls)
        out.controls = &buildCharacterButtons(*setup.controls, weapons, *out.melee);
    return out;
}

SceneObject& buildTaskPoint(World& world, const glm::vec3& position, SceneObject* parent)
{
    return missionPoint(world, "TaskPoint", position, parent, {0.2f, 0.6f, 1.0f, 0.5f});
}

SceneObject& buildCompletePoint(World& world, const glm::vec3& position, SceneObject* parent)
{
    return missionPoint(world, "CompletePoint", position, parent, {1.0f, 0.85f, 0.1f, 0.5f});
}

} // namespace dt
