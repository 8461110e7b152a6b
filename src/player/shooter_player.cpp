#include "player/shooter_player.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_refs.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"

namespace dt {

void ShooterPlayer::bindOperations(OperationTable& t)
{
    KitPlayer::bindOperations(t);
    // invoke finds the delayed operations by these names, so a rename must change both places.
    t.add("OnPointerClick_punch", &ShooterPlayer::OnPointerClick_punch);
    t.add("OnPointerExit_Punch", &ShooterPlayer::OnPointerExit_Punch);
    t.add("OnPointerClick_Kick", &ShooterPlayer::OnPointerClick_Kick);
    t.add("OnPointerExit_Kick", &ShooterPlayer::OnPointerExit_Kick);
    t.add("HitBoolFalse", &ShooterPlayer::HitBoolFalse);
    t.add("IdleStateChange", &ShooterPlayer::IdleStateChange);
    t.add("HitDelay", &ShooterPlayer::HitDelay);
    t.add("MeleeAttackActive", &ShooterPlayer::MeleeAttackActive);
    t.add("ActiveDeathCamera", &ShooterPlayer::ActiveDeathCamera);
    t.add("MakeRealTimeAgain", &ShooterPlayer::MakeRealTimeAgain);
}

void ShooterPlayer::onTriggerEnter(Collider& other)
{
    if (other.object().compareTag(tag::C_HitBox))
        hurtByFist(other.object());
}

void ShooterPlayer::hurtByFist(SceneObject& fist)
{
    _aiAnimator = fist.getInParent<Animator>();
    if (!Once && standingStill()) {
        animator->setBool(param::Hit, true);
        play(hitSound);
        invoke("HitDelay", hurtSeconds);
        Once = true;
    }
    changeHitPoints(-1);
    if (hitPoints <= 1)
        Die();
}

bool ShooterPlayer::standingStill() const
{
    const Animator* a = animator.get();
    return a && a->getFloat(param::Forward) == 0.0f && a->getFloat(param::Strafe) == 0.0f;
}

void ShooterPlayer::HitDelay()
{
    if (Animator* a = animator.get())
        a->setBool(param::Hit, false);
    Once = false;
}

void ShooterPlayer::HitBoolFalse()
{
    if (Animator* a = animator.get())
        a->setBool(param::Hit, false);
}

void ShooterPlayer::IdleStateChange()
{
    if (Animator* a = animator.get())
        a->setBool(param::IdleState, true);
}

void ShooterPlayer::OnPointerClick_punch()
{
    if (!standingStill() || PunchActive)
        return;
    Melee = rng().range(0, attackChoices);
    // A list of 3 names makes a roll of 3 start nothing.
    if (Melee >= static_cast<int>(MeleeString.size()))
        return;
    PunchActive = true;
    // standingStill has already proved that the animator exists.
    animator->setBool(MeleeString[Melee], true);
    invoke("MeleeAttackActive", attackSeconds);
}

void ShooterPlayer::OnPointerExit_Punch() {}

void ShooterPlayer::OnPointerClick_Kick() { kickActive = true; }

void ShooterPlayer::OnPointerExit_Kick() { kickActive = false; }

void ShooterPlayer::MeleeAttackActive()
{
    PunchActive = false;
    // Melee still names the running attack, because clicks are refused while PunchActive is set.
    if (Animator* a = animator.get(); a && Melee >= 0 && Melee < static_cast<int>(MeleeString.size()))
        a->setBool(MeleeString[Melee], false);
}

void ShooterPlayer::Die()
{
    if (!alive())
        return;
    KitPlayer::Die();
    if (Animator* attacker = _aiAnimator.get())
        attacker->setBool(param::Punch, false);
    // Both delays count slowed game time: 1 s and 10 s of real time.
    gameClock().setTimeScale(slowMotionScale);
    invoke("ActiveDeathCamera", deathCameraDelay);
    invoke("MakeRealTimeAgain", slowMotionSeconds);
    if (GameController* controller = GameController::Instance.get())
        controller->GameFailed();
}

void ShooterPlayer::ActiveDeathCamera() { setActive(DeathCamera, true); }

void ShooterPlayer::MakeRealTimeAgain() { gameClock().setTimeScale(1.0f); }

} // namespace dt
