/*
 * Takes hit points for a fist on entry, latches Once until a fist leaves, and checks each frame
 * whether kit police should go.
 */
#include "player/shooter_enemy.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace dt {

void ShooterEnemy::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("HitBox") || Once)
        return;
    changeHitPoints(-fistDamage);
    if (hitPoints <= 0)
        enterDeath();
    Once = true;
}

void ShooterEnemy::onTriggerExit(Collider& other)
{
    if (other.object().compareTag("HitBox"))
        Once = false;
}

void ShooterEnemy::onFrame()
{
    KitEnemy::onFrame();
    const SceneObject* player = world().findWithTag("Player");
    // Height counts in this distance too, and an enemy at exactly policeRemovalDistance stays.
    if (player && object().compareTag("PoliceMan") &&
        glm::distance(player->transform().position(), transform().position()) > policeRemovalDistance)
        world().destroy(object());
}

} // namespace dt
