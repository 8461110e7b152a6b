#pragma once

#include "platform/kit/kit_player.h"
#include "platform/ref.h"

#include <string>
#include <vector>

namespace dt {

class Animator;

// The kit's player as this game plays it: fists, the hurt reaction to enemy
// fists and a slow-motion death that fails the level.
class ShooterPlayer : public KitPlayer {
public:
    static void bindOperations(OperationTable& t);

    static constexpr float hurtSeconds = 0.8f;
    static constexpr float attackSeconds = 0.9f;
    static constexpr int attackChoices = 4;
    static constexpr float slowMotionScale = 0.2f;
    static constexpr float deathCameraDelay = 0.2f;
    static constexpr float slowMotionSeconds = 2.0f;

    // Attack booleans, one picked at random from the first four.
    std::vector<std::string> MeleeString;
    // Set while the kick button is pressed; not read.
    bool kickActive = false;
    // An attack started less than attackSeconds ago.
    bool PunchActive = false;
    // Not used.
    Ref<SceneObject> BulletHitImpact;
    // The hurt reaction is running.
    bool Once = false;
    // The animator of the last enemy whose fist landed.
    Ref<Animator> _aiAnimator;
    // Not used.
    Ref<SceneObject> PlayerCamera;
    // Shown during the death.
    Ref<SceneObject> DeathCamera;
    int Melee = 0;

    void OnPointerClick_punch();
    void OnPointerExit_Punch();
    void OnPointerClick_Kick();
    void OnPointerExit_Kick();
    void HitBoolFalse();
    void IdleStateChange();
    void HitDelay();
    void MeleeAttackActive();
    void ActiveDeathCamera();
    void MakeRealTimeAgain();
    void Die() override;

protected:
    void onTriggerEnter(Collider& other) override;

private:
    void hurtByFist(SceneObject& fist);
    bool standingStill() const;
};

} // namespace dt
