#include "enemies/enemy_states.h"

#include "enemies/enemy_gun.h"
#include "flow/game_controller.h"
#include "flow/police_call.h"
#include "flow/task_manager.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"
#include "platform/traffic/pedestrian_controller.h"
#include "platform/traffic/pedestrian_traffic_ai.h"

#include <algorithm>

namespace dt {

namespace {

constexpr float engagementLimit = 15.0f;
constexpr float meleeRange = 1.0f;
// Centre to centre: two bodies and a fist raised in guard between them.
constexpr float personalSpace = 0.85f;
constexpr float stepBackSpeed = 1.5f;

// The kind of death each mission target counts, and its counter.
struct KillRow {
    LevelTarget target;
    bool EnemyStates::*flag;
    RunStatic<int>* counter;
};

constexpr KillRow killRows[] = {
    {LevelTarget::Gangsters, &EnemyStates::Enemy, &TaskManager::KillGangsterCount},
    {LevelTarget::Civilians, &EnemyStates::isPedestrain, &TaskManager::KillCivilianCount},
    {LevelTarget::Police, &EnemyStates::Police, &TaskManager::KillPoliceCount},
};

void spawn(World& world, const TemplateRef& blueprint, const Pose& pose)
{
    if (blueprint)
        instantiate(world, *blueprint, pose);
}

} // namespace

void EnemyStates::bindOperations(OperationTable& t)
{
    t.add("BulletDamage", &EnemyStates::BulletDamage);
    t.add("OnReset", &EnemyStates::OnReset);
    t.add("DoPowerAnim", &EnemyStates::DoPowerAnim);
    t.add("PowerStarted", &EnemyStates::PowerStarted);
    t.add("EnemyReactionPower", &EnemyStates::EnemyReactionPower);
    t.add("CloseAnimator", &EnemyStates::CloseAnimator);
    t.add("OpenDamageColliders", &EnemyStates::OpenDamageColliders);
    t.add("CloseDamageColliders", &EnemyStates::CloseDamageColliders);
    t.add("EnableHandDamage", &EnemyStates::EnableHandDamage);
    t.add("DisableHandDamage", &EnemyStates::DisableHandDamage);
    t.add("EnableLegsDamage", &EnemyStates::EnableLegsDamage);
    t.add("DisableLegsDamage", &EnemyStates::DisableLegsDamage);
    t.add("ResetActionBool", &EnemyStates::ResetActionBool);
    t.add("ResetDamage", &EnemyStates::ResetDamage);
    t.add("ResetDelayInDead", &EnemyStates::ResetDelayInDead);
}

void EnemyStates::onStart()
{
    attackStarted = -1.0f;
    health = 100.0f;
    anim = get<Animator>();
    rigid = get<RigidBody>();
    // An enemy already marked as initialized engages at once, and Init replaces the -1 cooldown
    // with 2 s. Others get their pedestrian parts looked up, unless assigned, for a later Init to
    // switch off.
    if (isinitialized) {
        Init();
    } else {
        if (!pControl)
            pControl = get<PedestrianController>();
        if (!tsTraffic)
            tsTraffic = get<PedestrianTrafficAI>();
    }
    Burned = false;
}

void EnemyStates::Init()
{
    attackStarted = 2.0f;
    if (!isinitialized) {
        switchOn(pControl, false);
        switchOn(tsTraffic, false);
    }
    if (Animator* a = anim.get())
        a->setApplyRootMotion(false);
    target = world().findWithTag(tag::Player);
}

void EnemyStates::onFrame()
{
    if (Enemy || Police) {
        SceneObject* player = target.get();
        if (!player)
            return;
        distance = glm::distance(transform().position(), player->transform().position());
    }
    if (!heroPower && (canFight || canShoot) && GameController::PlayerHeld())
        holdBack();
    else if (!heroPower) {
        if (canFight)
            FightSystem();
        else if (canShoot)
            ShootingSystem();
    }
    delta = gameClock().deltaTime();
    if (health <= 0.0f && !isDead && !delayInDead) {
        isDead = true;
        EnableRagdoll();
    }
}

EnemyStates::Approach EnemyStates::approach(float attackRange, float fastBeyond, float slowWithin)
{
    if (!(distance < engagementLimit))
        return Approach::Idle;
    continueFighting = true;
    // Counting on through exactly 0 keeps a cooldown that lands there from
    // blocking every later attack.
    if (attackStarted >= 0.0f)
        attackStarted -= gameClock().deltaTime();
    SceneObject* player = target.get();
    if (!player || isDead || !isinitialized)
        return Approach::Idle;

    faceTarget();
    const glm::vec3 toPlayer = player->transform().position() - transform().position();
    distance = glm::length(toPlayer);
    if (distance > fastBeyond)
        runSpeed = 4.0f;
    else if (distance < slowWithin)
        runSpeed = 2.0f;

    Animator* a = anim.get();
    if (distance <= attackRange) {
        // Closer than two bodies allow, he steps back: nobody stands inside anybody.
        const glm::vec3 away{-toPlayer.x, 0.0f, -toPlayer.z};
        const bool crowding = distance < personalSpace && glm::length(away) > 1e-4f;
        setVelocity(crowding ? glm::normalize(away) * stepBackSpeed : glm::vec3(0.0f));
        follow = false;
        attacking = true;
        canMoveAnim = false;
        if (a) {
            a->setFloat(param::Speed, -0.5f);
            a->setBool(param::canMove, false);
            a->setBool(param::FightIdle, true);
        }
        return Approach::InRange;
    }

    follow = true;
    attacking = false;
    canMoveAnim = true;
    if (a) {
        a->setApplyRootMotion(false);
        a->setFloat(param::Speed, 4.5f);
        a->setBool(param::FightIdle, false);
    }
    glm::vec3 heading = toPlayer;
    heading.y = std::min(heading.y, 0.0f);
    const float length = glm::length(heading);
    setVelocity(length < 0.00001f ? glm::vec3(0.0f) : heading / length * runSpeed);
    return Approach::Chasing;
}

// The player cannot act: stand and wait rather than walk up and strike.
void EnemyStates::holdBack()
{
    setVelocity(glm::vec3(0.0f));
    follow = false;
    attacking = false;
    if (EnemyGun* gun = gunE.get())
        gun->isInRange = false;
    if (Animator* a = anim.get()) {
        a->setFloat(param::Speed, 0.0f);
        a->setBool(param::FightIdle, false);
        a->setBool(param::Shoot, false);
    }
}

// Clears the pitch after turning, so a height difference does not tilt the body. The target is
// dereferenced unchecked; callers must test it first, as approach does.
void EnemyStates::faceTarget()
{
    transform().lookAt(target->transform().position());
    const glm::vec3 euler = transform().eulerAngles();
    if (euler.x != 0.0f)
        transform().setEulerAngles({0.0f, euler.y, euler.z});
}

void EnemyStates::setVelocity(const glm::vec3& velocity)
{
    if (RigidBody* body = rigid.get())
        body->setVelocity(velocity);
}

void EnemyStates::FightSystem()
{
    if (approach(meleeRange, 4.0f, 3.0f) == Approach::InRange)
        StartAttacking();
}

// Only tells the gun whether the player is in range; EnemyGun fires on its own countdown, while
// StartShooting sets the animation.
void EnemyStates::ShootingSystem()
{
    const Approach step = approach(shootingDistance, 5.0f, 5.0f);
    EnemyGun* gun = gunE.get();
    if (step == Approach::InRange) {
        if (gun)
            gun->isInRange = true;
        StartShooting();
    } else if (step == Approach::Chasing && gun) {
        gun->isInRange = false;
    }
}

void EnemyStates::StartAttacking()
{
    if (!attacking || !(attackStarted < 0.0f))
        return;
    if (rng().range(1, 3) == 2)
        StartKick(2);
    else
        StartPunch(1);
}

void EnemyStates::StartKick(int index) { beginAttack(index); }

void EnemyStates::StartPunch(int index) { beginAttack(index); }

void EnemyStates::beginAttack(int index)
{
    attackStarted = 1.0f;
    if (Animator* a = anim.get())
        a->setInteger(param::FightIndex, index);
    invoke("ResetActionBool", 0.25f);
}

void EnemyStates::ResetActionBool()
{
    if (Animator* a = anim.get())
        a->setInteger(param::FightIndex, 0);
}

void EnemyStates::StartShooting()
{
    if (!attacking || !(attackStarted < 0.0f))
        return;
    if (Animator* a = anim.get())
        a->setBool(param::Shoot, true);
}

void EnemyStates::DoDamge(float v, int type, int Deadway)
{
    deadWay = Deadway;
    if (!isinitialized) {
        Init();
        isinitialized = true;
    }
    if (damageCoolDown)
        return;
    damageCoolDown = true;
    health -= v;
    if (AudioSource* sfx = HurtSfx.get(); sfx && HurtClip) {
        sfx->setClip(HurtClip);
        sfx->play();
    }
    isInvicible = true;
    Animator* a = anim.get();
    if (a)
        a->play(rng().range(0, 2) == 0 ? "Hit1" : "Hit2");
    if (type == staggeringHit)
        staggerOutOfTheFight();
    if (a)
        a->setApplyRootMotion(true);
    invoke("ResetDamage", 1.0f);
}

void EnemyStates::ResetDamage() { damageCoolDown = false; }

void EnemyStates::ResetDelayInDead() { delayInDead = false; }

void EnemyStates::staggerOutOfTheFight()
{
    delayInDead = true;
    invoke("ResetDelayInDead", 1.2f);
    isinitialized = false;
}

void EnemyStates::BulletDamage()
{
    if (Animator* a = anim.get())
        a->setApplyRootMotion(false);
    DoDamge(50.0f, plainHit, 1);
    deadWay = 1;
    canMoveAnim = false;
    if (Animator* a = anim.get())
        a->setBool(param::canMove, false);
}

void EnemyStates::onTriggerExit(Collider& other)
{
    if (!other.object().compareTag(tag::Bullet))
        return;
    DoDamge(50.0f, plainHit, 0);
    world().destroy(other.object());
}

void EnemyStates::countKill() const
{
    const MissionLevel& level = missionLevel(prefs().getInt(key::CurrentLevel));
    for (const KillRow& row : killRows)
        if (this->*row.flag && row.target == level.target)
            ++*row.counter;
}

void EnemyStates::EnableRagdoll()
{
    if (prefs().getInt(key::Mode) == mode::mission)
        countKill();
    else if (!Police)
        policeCall = true;

    const Pose here = transform().pose();
    if (Burned) {
        spawn(world(), BurnedBody, here);
        Burned = false;
    } else {
        spawn(world(), deadBody, here);
    }
    if (CashTemplate)
        spawn(world(), CashTemplate, Pose{here.position, CashTemplate->pose.rotation});
    if (isPedestrain)
        OnReset();
    object().setActive(false);
}

// Turns the character back into an unprovoked pedestrian. Without a PedestrianController it
// changes nothing, so health and isDead stay as they are.
void EnemyStates::OnReset()
{
    if (!pControl)
        return;
    health = 100.0f;
    isDead = false;
    isinitialized = false;
    isInvicible = false;
    heroPower = false;
    attackStarted = -1.0f;
    if (Animator* a = anim.get())
        a->setApplyRootMotion(true);
    switchOn(pControl, true);
    switchOn(tsTraffic, true);
}

void EnemyStates::PowerStarted()
{
    heroPower = true;
    setVelocity(glm::vec3(0.0f));
    follow = false;
    attacking = false;
    canMoveAnim = false;
    if (Animator* a = anim.get()) {
        a->setFloat(param::Speed, 0.0f);
        a->setBool(param::canMove, false);
        a->setBool(param::FightIdle, true);
    }
}

void EnemyStates::EnemyReactionPower() { startRoutine(StartEnemyReaction()); }

Routine EnemyStates::StartEnemyReaction()
{
    PowerStarted();
    co_await Wait{0.01f};
    staggerOutOfTheFight();
    co_await Wait{1.2f};
    health -= 100.0f;
}

// Sets isDead here, so onFrame skips EnableRagdoll and no body, cash or kill count follows.
// Gravity goes off along with the capsule, which can no longer hold the enemy up.
void EnemyStates::DoPowerAnim()
{
    if (Animator* a = anim.get()) {
        a->play("FLANK_Y");
        a->setApplyRootMotion(true);
    }
    health -= 100.0f;
    switchOn(agent, false);
    if (RigidBody* body = rigid.get())
        body->setUseGravity(false);
    for (Collider* collider : object().getAll<Collider>())
        if (collider->shape().kind == ColliderShape::Kind::Capsule) {
            collider->setEnabled(false);
            break;
        }
    isDead = true;
}

void EnemyStates::CloseAnimator()
{
    if (Animator* a = anim.get())
        a->setEnabled(false);
    setEnabled(false);
}

// Hands and legs switch separately; OpenDamageColliders and CloseDamageColliders drive both sets
// together.
void EnemyStates::EnableHandDamage() { setAllActive(handColliders, true); }
void EnemyStates::DisableHandDamage() { setAllActive(handColliders, false); }
void EnemyStates::EnableLegsDamage() { setAllActive(legsCollides, true); }
void EnemyStates::DisableLegsDamage() { setAllActive(legsCollides, false); }

void EnemyStates::OpenDamageColliders()
{
    EnableHandDamage();
    EnableLegsDamage();
}

void EnemyStates::CloseDamageColliders()
{
    DisableHandDamage();
    DisableLegsDamage();
}

} // namespace dt
