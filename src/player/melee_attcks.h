#pragma once

#include "flow/police_call.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"
#include "platform/template.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dt {

class Animator;
class AudioSource;
class Image;

// The fighting and body component of a human character. On the player it owns
// the health bar, takes enemy punches and bullets, dies, collects pickups,
// fires mission points and spawns police squads; on a pedestrian it only turns
// the pedestrian into a fighter when the player's fist lands.
class MeleeAttcks : public Component {
public:
    static void bindOperations(OperationTable& t);

    static constexpr float attackCooldown = 0.5f;
    static constexpr int attackChoices = 6;
    // Entries 0..2 of MeleeString are punches, 3..5 kicks, for the separate buttons.
    static constexpr int punchChoices = 3;
    static constexpr int coinValue = 10;
    static constexpr int cashValue = 20;
    // A blow is aimed at whoever stands this near, as thumbs expect.
    static constexpr float blowReach = 2.5f;

    int PlayerHealth = 0;
    // One enemy punch or kick ("C_HitBox").
    int CivilianDamage = 0;
    // One enemy bullet ("EnemyBullet").
    int BulletDamage = 0;
    // Not used.
    int ThugDamage = 0;
    Ref<Animator> Anim;
    // Attack parameters; the pick is uniform over entries 0 to 5.
    std::vector<std::string> MeleeString;
    Ref<SceneObject> RightHandHitBox;
    Ref<SceneObject> LeftHandHitBox;
    Ref<SceneObject> RightLegHitbox;
    Ref<SceneObject> LeftLegHitBox;
    Ref<SceneObject> MeleeControls;
    bool IsPlayer = false;
    bool IsCivilian = false;
    // An attack started less than 0.5 s ago.
    bool PunchActive = false;
    int Melee = 0;
    // Its fill is the health that decides death.
    Ref<Image> HealthFillBar;
    Ref<Image> BikeHealthBar;
    Ref<Image> CarHealthBar;
    static inline RunStatic<bool> PlayerDied{false};
    // Effect objects, restarted by showing them.
    Ref<SceneObject> CoinGetParticle;
    Ref<SceneObject> CashGetParticle;
    Ref<SceneObject> BonusGetParticle;
    Ref<SceneObject> LevelUpgradeParticle;
    Ref<SceneObject> BloodParticle;
    TemplateRef CashAnimTemplate;
    TemplateRef coinAnimTemplate;
    Ref<AudioSource> PunchSfx;
    Ref<AudioSource> KickSfx;
    Ref<AudioSource> footstepSfx;
    Ref<AudioSource> deathSfx;
    Ref<AudioSource> hurtSfx;
    static inline RunStatic<bool>& PoliceSpawn = policeCall;
    int NoOfElements = 5;
    // The police officer template.
    TemplateRef SpawnObject;
    Ref<SceneObject> Player;
    float DistFromPlayer = 10.0f;
    int generateElementsCount = 0;
    // Written, not read.
    Ref<SceneObject> CurrentEnemy;
    int fightIndex = 0;
    // An enemy punch may hurt; starts clear.
    bool Once = false;

    void OnPointerClick_punch();
    void OnPointerExit_Punch();
    // The punch and kick buttons: as OnPointerClick_punch, drawing only among
    // the punches or only among the kicks.
    void OnPointerClick_Fists();
    void OnPointerClick_Kick();
    void MeleeAttackActive();
    void InstataintiatePoliceObj();

    void EnableRightHandHitBox();
    void DisableRightHandHitBox();
    void EnableLeftHandHitBox();
    void DisableLeftHandHitBox();
    void EnableRightLegHitBox();
    void DisableRightLegHitBox();
    void EnableLeftLegHitBox();
    void DisableLeftLegHitBox();
    void CombatAnimOff();
    void Kick1AnimOff();
    void Kick2AnimOff();
    void Kick3AnimOff();
    void Punch1AnimOff();
    void Punch2AnimOff();
    void Punch3AnimOff();
    void HitBoolFalse();
    void Hit1AnimBool();
    void Hit2AnimBool();
    void EnemyFightIndex();
    void PunchSFX();
    void KickSFX();
    void DeathSFX();
    void FootSFX();
    // A fresh level: every health bar full again.
    void RestoreHealth();

    // Where the last blow or bullet that hurt the player came from, and in
    // which frame; empty before the first.
    struct Blow {
        glm::vec3 from{0.0f};
        std::uint64_t frame = 0;
    };
    const std::optional<Blow>& lastBlow() const { return lastBlow_; }
    // Flashes where a blow or bullet lands on the player; may be empty.
    TemplateRef HitSpark;

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // Draws the attack among `count` entries of MeleeString from `first`.
    void attack(int first, int count);
    // Turns the player to the nearest character standing within blowReach.
    void faceNearestWithinReach();
    void hurtByPunch(const SceneObject& hitBox);
    void hurtByBullet(SceneObject& bullet);
    void rememberBlowFrom(const glm::vec3& source);
    void pickUp(SceneObject& pickup);
    void reachCompletePoint();
    void loseHealth(int damage);
    void deathCheck();
    void hurtReaction();
    void setAnimBool(const char* name, bool value);
    // The death step runs once, however often a dead player is hit.
    bool dead_ = false;
    int startHealth_ = 0;
    std::optional<Blow> lastBlow_;
};

} // namespace dt
