#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/run_static.h"
#include "platform/template.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dt {

class Animator;
class AudioSource;
class EnemyGun;
class EnemyTarget;
class RigidBody;

// Drives every hostile or potentially hostile human: gangsters (`Enemy`), police
// (`Police`) and pedestrians (`isPedestrain`). Holds health, chases and attacks
// the player once engaged, takes all damage through DoDamge and, at death,
// swaps in a body and a cash pickup and counts the kill.
class EnemyStates : public Component {
public:
    static void bindOperations(OperationTable& t);

    float health = 100.0f;
    bool isInvicible = false;
    bool isDead = false;
    bool isinitialized = false;
    Ref<Animator> anim;
    Ref<EnemyTarget> enTarget;
    bool canMove = false;
    Ref<RigidBody> rigid;
    Ref<SceneObject> target;
    float distance = 0.0f;
    float runSpeed = 4.0f;
    // The navigation agent; only switched off by the power move.
    Ref<Component> agent;
    TemplateRef deadBody;
    TemplateRef BurnedBody;
    TemplateRef CashTemplate;
    bool Enemy = false;
    float delta = 0.0f;
    bool damageCoolDown = false;
    // The traffic package's pedestrian controller and traffic AI.
    Ref<Component> pControl;
    Ref<Component> tsTraffic;
    bool follow = false;
    bool attacking = false;
    float attackStarted = -1.0f;
    std::vector<Ref<SceneObject>> handColliders;
    std::vector<Ref<SceneObject>> legsCollides;
    bool canMoveAnim = false;
    bool delayInDead = false;
    Ref<EnemyGun> gunE;
    Ref<AudioSource> HurtSfx;
    std::shared_ptr<const AudioClip> HurtClip;
    std::shared_ptr<const AudioClip> DeathSound;
    bool heroPower = false;
    bool isPedestrain = true;
    float followDistance = 0.0f;
    float shootingDistance = 0.0f;
    int deadWay = -1;
    bool canFight = false;
    bool canShoot = false;
    bool Police = false;
    // The next death of any character leaves the burned body.
    static inline RunStatic<bool> Burned{false};
    bool continueFighting = false;

    // DoDamge's `type`: every hit of the game is a plain one; a staggering hit
    // also puts the death off a moment and drops the character out of the
    // fight until it is hit again.
    static constexpr int plainHit = 1;
    static constexpr int staggeringHit = 2;
    void DoDamge(float v, int type, int Deadway);
    void BulletDamage();
    void OnReset();

    virtual void EnableRagdoll();
    virtual void FightSystem();
    virtual void ShootingSystem();

    void StartAttacking();
    void StartShooting();

    void DoPowerAnim();
    void PowerStarted();
    void EnemyReactionPower();
    void CloseAnimator();

    void OpenDamageColliders();
    void CloseDamageColliders();
    void EnableHandDamage();
    void DisableHandDamage();
    void EnableLegsDamage();
    void DisableLegsDamage();

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerExit(Collider& other) override;

private:
    void Init();
    void StartKick(int index);
    void StartPunch(int index);
    // Punch and kick differ only in the "FightIndex" they show.
    void beginAttack(int index);
    void ResetActionBool();
    void ResetDamage();
    void ResetDelayInDead();
    void staggerOutOfTheFight();
    Routine StartEnemyReaction();
    enum class Approach { Idle, InRange, Chasing };
    // The steps the fight and shoot systems share: cooldown, facing, chase
    // speed and either stopping in attack range or running at the player.
    Approach approach(float attackRange, float fastBeyond, float slowWithin);
    void holdBack();
    void faceTarget();
    void countKill() const;
    void setVelocity(const glm::vec3& velocity);
};

} // namespace dt
