/*
 * Passes the change to the kit's bar first, then flinches if an animator exists.
 */
#include "player/shooter_health_bar.h"

#include "platform/animation/animator.h"

namespace dt {

void ShooterHealthBar::onHitPointsChanged(int hitPoints)
{
    KitHealthBar::onHitPointsChanged(hitPoints);
    if (Animator* a = get<Animator>())
        a->play(ZombieBar ? "Hit1" : "Hit");
}

} // namespace dt
