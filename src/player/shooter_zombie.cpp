#include "player/shooter_zombie.h"

#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_refs.h"
#include "platform/physics/collider.h"

namespace dt {

void ShooterZombie::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag(tag::HitBox) || Once)
        return;
    if (Animator* a = animator.get())
        a->play("Hit");
    changeHitPoints(-Damage);
    playBlood();
    if (hitPoints <= 0) {
        enterDeath();
        play(DeathSound);
        if (CashPrepab)
            instantiate(world(), *CashPrepab, Pose{transform().position(), CashPrepab->pose.rotation});
    }
    Once = true;
}

void ShooterZombie::onTriggerExit(Collider& other)
{
    if (other.object().compareTag(tag::HitBox))
        Once = false;
}

} // namespace dt
