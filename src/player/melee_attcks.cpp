#include "player/melee_attcks.h"

#include "enemies/enemy_states.h"
#include "flow/game_controller.h"
#include "flow/task_manager.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_refs.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "player/effects.h"
#include "player/hit_spark.h"

#include <string>

namespace dt {

namespace {

void addCoins(PreferenceStore& saved, int amount) { saved.setInt(key::Coin, saved.getInt(key::Coin) + amount); }

GameController* controller() { return GameController::Instance.get(); }

} // namespace

void MeleeAttcks::bindOperations(OperationTable& t)
{
    t.add("OnPointerClick_punch", &MeleeAttcks::OnPointerClick_punch);
    t.add("RestoreHealth", &MeleeAttcks::RestoreHealth);
    t.add("OnPointerExit_Punch", &MeleeAttcks::OnPointerExit_Punch);
    t.add("OnPointerClick_Fists", &MeleeAttcks::OnPointerClick_Fists);
    t.add("OnPointerClick_Kick", &MeleeAttcks::OnPointerClick_Kick);
    t.add("MeleeAttackActive", &MeleeAttcks::MeleeAttackActive);
    t.add("InstataintiatePoliceObj", &MeleeAttcks::InstataintiatePoliceObj);
    t.add("EnableRightHandHitBox", &MeleeAttcks::EnableRightHandHitBox);
    t.add("DisableRightHandHitBox", &MeleeAttcks::DisableRightHandHitBox);
    t.add("EnableLeftHandHitBox", &MeleeAttcks::EnableLeftHandHitBox);
    t.add("DisableLeftHandHitBox", &MeleeAttcks::DisableLeftHandHitBox);
    t.add("EnableRightLegHitBox", &MeleeAttcks::EnableRightLegHitBox);
    t.add("DisableRightLegHitBox", &MeleeAttcks::DisableRightLegHitBox);
    t.add("EnableLeftLegHitBox", &MeleeAttcks::EnableLeftLegHitBox);
    t.add("DisableLeftLegHitBox", &MeleeAttcks::DisableLeftLegHitBox);
    t.add("CombatAnimOff", &MeleeAttcks::CombatAnimOff);
    t.add("Kick1AnimOff", &MeleeAttcks::Kick1AnimOff);
    t.add("Kick2AnimOff", &MeleeAttcks::Kick2AnimOff);
    t.add("Kick3AnimOff", &MeleeAttcks::Kick3AnimOff);
    t.add("Punch1AnimOff", &MeleeAttcks::Punch1AnimOff);
    t.add("Punch2AnimOff", &MeleeAttcks::Punch2AnimOff);
    t.add("Punch3AnimOff", &MeleeAttcks::Punch3AnimOff);
    t.add("HitBoolFalse", &MeleeAttcks::HitBoolFalse);
    t.add("Hit1AnimBool", &MeleeAttcks::Hit1AnimBool);
    t.add("Hit2AnimBool", &MeleeAttcks::Hit2AnimBool);
    t.add("EnemyFightIndex", &MeleeAttcks::EnemyFightIndex);
    t.add("PunchSFX", &MeleeAttcks::PunchSFX);
    t.add("KickSFX", &MeleeAttcks::KickSFX);
    t.add("DeathSFX", &MeleeAttcks::DeathSFX);
    t.add("FootSFX", &MeleeAttcks::FootSFX);
}

void MeleeAttcks::onStart()
{
    startHealth_ = PlayerHealth;
    if (IsPlayer)
        setActive(MeleeControls, true);
    PlayerDied = false;
    PoliceSpawn = false;
}

void MeleeAttcks::onFrame()
{
    if (!IsPlayer)
        return;
    // The request is polled once per frame and cleared before the squad is made, so one request
    // gives one squad however long it was waiting.
    if (PoliceSpawn) {
        PoliceSpawn = false;
        InstataintiatePoliceObj();
    }
    if (PlayerDied)
        play(deathSfx);
}

void MeleeAttcks::InstataintiatePoliceObj()
{
    if (!SpawnObject || !Player)
        return;
    for (int i = 0; i < NoOfElements; ++i) {
        ++generateElementsCount;
        SceneObject& officer = instantiate(world(), *SpawnObject, Player->transform().pose());
        officer.setName("Police" + std::to_string(generateElementsCount));
        // Whole-number division: seven officers stand 51 degrees apart.
        officer.transform().rotate({0.0f, static_cast<float>(i * (360 / NoOfElements)), 0.0f});
        officer.transform().translate({DistFromPlayer, 0.0f, 0.0f});
    }
}

void MeleeAttcks::OnPointerClick_punch() { attack(0, attackChoices); }
void MeleeAttcks::OnPointerClick_Fists() { attack(0, punchChoices); }
void MeleeAttcks::OnPointerClick_Kick() { attack(punchChoices, attackChoices - punchChoices); }

void MeleeAttcks::attack(int first, int count)
{
    Animator* anim = Anim.get();
    if (!anim)
        return;
    if (!anim->getBool(param::Combat)) {
        anim->setBool(param::Combat, true);
        return;
    }
    if (PunchActive)
        return;
    Melee = first + rng().range(0, count);
    if (Melee >= static_cast<int>(MeleeString.size()))
        return;
    PunchActive = true;
    anim->setBool(MeleeString[Melee], true);
    invoke("MeleeAttackActive", attackCooldown);
}

void MeleeAttcks::OnPointerExit_Punch() {}

void MeleeAttcks::MeleeAttackActive()
{
    PunchActive = false;
    // While PunchActive is set, attack returns before drawing again, so Melee still names the
    // parameter that was raised. The range test covers calls that arrive without a preceding
    // attack.
    if (Animator* anim = Anim.get(); anim && Melee >= 0 && Melee < static_cast<int>(MeleeString.size()))
        anim->setBool(MeleeString[Melee], false);
}

// Each limb has its own object to switch. Nothing in this class ends a hit box after a time, so
// each enable call relies on its matching disable call.
void MeleeAttcks::EnableRightHandHitBox() { setActive(RightHandHitBox, true); }
void MeleeAttcks::DisableRightHandHitBox() { setActive(RightHandHitBox, false); }
void MeleeAttcks::EnableLeftHandHitBox() { setActive(LeftHandHitBox, true); }
void MeleeAttcks::DisableLeftHandHitBox() { setActive(LeftHandHitBox, false); }
void MeleeAttcks::EnableRightLegHitBox() { setActive(RightLegHitbox, true); }
void MeleeAttcks::DisableRightLegHitBox() { setActive(RightLegHitbox, false); }
void MeleeAttcks::EnableLeftLegHitBox() { setActive(LeftLegHitBox, true); }
void MeleeAttcks::DisableLeftLegHitBox() { setActive(LeftLegHitBox, false); }

void MeleeAttcks::CombatAnimOff() { setAnimBool(param::Combat, false); }
void MeleeAttcks::Kick1AnimOff() { setAnimBool(param::Kick1, false); }
void MeleeAttcks::Kick2AnimOff() { setAnimBool(param::Kick2, false); }
void MeleeAttcks::Kick3AnimOff() { setAnimBool(param::Kick3, false); }
void MeleeAttcks::Punch1AnimOff() { setAnimBool(param::Punch1, false); }
void MeleeAttcks::Punch2AnimOff() { setAnimBool(param::Punch2, false); }
void MeleeAttcks::Punch3AnimOff() { setAnimBool(param::Punch3, false); }
void MeleeAttcks::HitBoolFalse() { setAnimBool(param::Hit, false); }
void MeleeAttcks::Hit1AnimBool() { setAnimBool(param::Hit1, false); }
void MeleeAttcks::Hit2AnimBool() { setAnimBool(param::Hit2, false); }

void MeleeAttcks::EnemyFightIndex()
{
    fightIndex = rng().range(1, 4);
    if (Animator* anim = Anim.get())
        anim->setInteger(param::FightIndex, fightIndex);
}

void MeleeAttcks::PunchSFX() { play(PunchSfx); }
void MeleeAttcks::KickSFX() { play(KickSfx); }
void MeleeAttcks::DeathSFX() { play(deathSfx); }

void MeleeAttcks::FootSFX()
{
    AudioSource* steps = footstepSfx.get();
    const Animator* anim = Anim.get();
    if (!steps || !anim)
        return;
    if (anim->getFloat(param::InputMagnitude) <= 0.1f)
        steps->stop();
    else
        steps->play();
}

void MeleeAttcks::onTriggerEnter(Collider& other)
{
    SceneObject& touched = other.object();
    if (IsCivilian && touched.compareTag(tag::HitBox)) {
        if (EnemyStates* states = get<EnemyStates>()) {
            states->canFight = true;
            if (IsPlayer)
                CurrentEnemy = states->object();
        }
    }
    if (!IsPlayer)
        return;
    if (touched.compareTag(tag::C_HitBox)) {
        if (Once)
            hurtByPunch(touched);
    } else if (touched.compareTag(tag::TaskPoint)) {
        if (missionLevel(prefs().getInt(key::CurrentLevel)).taskPoint.placed)
            if (TaskManager* tasks = TaskManager::Instance.get())
                tasks->UpdateTask();
    } else if (touched.compareTag(tag::CompletePoint)) {
        reachCompletePoint();
    } else if (touched.compareTag(tag::Coin) || touched.compareTag(tag::Cash) || touched.compareTag(tag::Bonus) ||
               touched.compareTag(tag::CarPointer)) {
        pickUp(touched);
    }
}

void MeleeAttcks::onTriggerExit(Collider& other)
{
    SceneObject& leaving = other.object();
    if (leaving.compareTag(tag::C_HitBox))
        Once = true;
    if (IsPlayer && leaving.compareTag(tag::EnemyBullet))
        hurtByBullet(leaving);
}

void MeleeAttcks::rememberBlowFrom(const glm::vec3& source) { lastBlow_ = Blow{source, gameClock().frameCount()}; }

void MeleeAttcks::hurtByPunch(const SceneObject& hitBox)
{
    // Nothing hurts a player held by a call, a briefing or the target camera.
    if (GameController::PlayerHeld())
        return;
    // The fighter whose fist or foot it was; the box itself when it has none.
    const EnemyStates* fighter = hitBox.getInParent<EnemyStates>();
    rememberBlowFrom(fighter ? fighter->transform().position() : hitBox.transform().position());
    sparkAt(world(), HitSpark, hitBox.transform().position());
    PlayerHealth -= CivilianDamage;
    loseHealth(CivilianDamage);
    play(hurtSfx);
    deathCheck();
    hurtReaction();
    Once = false;
}

void MeleeAttcks::hurtByBullet(SceneObject& bullet)
{
    // It came from back along its flight.
    const RigidBody* flight = bullet.get<RigidBody>();
    const glm::vec3 velocity = flight ? flight->velocity() : glm::vec3(0.0f);
    const float speed = glm::length(velocity);
    rememberBlowFrom(bullet.transform().position() - (speed > 1e-3f ? velocity / speed * 10.0f : glm::vec3(0.0f)));
    sparkAt(world(), HitSpark, bullet.transform().position());
    removeObject(bullet);
    if (GameController::PlayerHeld())
        return;
    PlayerHealth -= BulletDamage;
    loseHealth(BulletDamage);
    if (const Image* bar = HealthFillBar.get())
        for (Image* copy : {BikeHealthBar.get(), CarHealthBar.get()})
            if (copy)
                copy->setFillAmount(bar->fillAmount());
    deathCheck();
    hurtReaction();
}

void MeleeAttcks::reachCompletePoint()
{
    playEffect(LevelUpgradeParticle);
    GameController* c = controller();
    // The effect above plays regardless; the sound, the briefcase and the level's end need the
    // controller.
    if (!c)
        return;
    play(c->LevelUpSound);
    setActive(c->PlayerBrifecase, false);
    c->Scess();
}

void MeleeAttcks::pickUp(SceneObject& pickup)
{
    // Another sensor of the player's took it earlier in this step.
    if (!pickup.activeInHierarchy())
        return;
    GameController* c = controller();
    if (pickup.compareTag(tag::Coin)) {
        removeObject(pickup);
        if (c)
            play(c->CoinPickUpSound);
        playEffect(CoinGetParticle);
        if (coinAnimTemplate)
            instantiate(world(), *coinAnimTemplate);
        addCoins(prefs(), coinValue);
    } else if (pickup.compareTag(tag::Cash)) {
        if (CashAnimTemplate)
            instantiate(world(), *CashAnimTemplate);
        removeObject(pickup);
        playEffect(CashGetParticle);
        addCoins(prefs(), cashValue);
        if (c)
            play(c->CashPickUp);
    } else if (pickup.compareTag(tag::Bonus)) {
        removeObject(pickup);
        playEffect(BonusGetParticle);
        if (c)
            play(c->BonusPickUpSound);
    } else {
        // "CarPointer": only taken away.
        removeObject(pickup);
    }
}

void MeleeAttcks::RestoreHealth()
{
    if (dead_)
        return;
    PlayerHealth = startHealth_;
    for (Image* bar : {HealthFillBar.get(), BikeHealthBar.get(), CarHealthBar.get()})
        if (bar)
            bar->setFillAmount(1.0f);
}

// Damage is in hundredths of a full bar: 20 lowers a fill of 1.0 to 0.8. Without a bar nothing is
// lost, and deathCheck cannot report a death.
void MeleeAttcks::loseHealth(int damage)
{
    // Single precision on purpose: five steps of 0.2 leave a sliver of health.
    if (Image* bar = HealthFillBar.get())
        bar->setFillAmount(bar->fillAmount() - static_cast<float>(damage) / 100.0f);
}

void MeleeAttcks::deathCheck()
{
    const Image* bar = HealthFillBar.get();
    if (dead_ || !bar || bar->fillAmount() > 0.0f)
        return;
    dead_ = true;
    if (Animator* anim = Anim.get()) {
        anim->play("Die");
        anim->setBool(param::Hit1, false);
        anim->setBool(param::Hit2, false);
    }
    PlayerDied = true;
    if (GameController* c = controller())
        c->GameFailed();
}

void MeleeAttcks::hurtReaction()
{
    bool first = rng().range(0, 2) == 0;
    if (Animator* anim = Anim.get()) {
        anim->setBool(param::Hit1, first);
        anim->setBool(param::Hit2, !first);
    }
}

void MeleeAttcks::setAnimBool(const char* name, bool value)
{
    if (Animator* anim = Anim.get())
        anim->setBool(name, value);
}

} // namespace dt
