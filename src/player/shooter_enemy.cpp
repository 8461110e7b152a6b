#include "player/shooter_enemy.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace dt {

void ShooterEnemy::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag(tag::HitBox) || Once)
        return;
    changeHitPoints(-fistDamage);
    if (hitPoints <= 0)
        enterDeath();
    Once = true;
}

void ShooterEnemy::onTriggerExit(Collider& other)
{
    if (other.object().compareTag(tag::HitBox))
        Once = false;
}

void ShooterEnemy::onFrame()
{
    KitEnemy::onFrame();
    const SceneObject* player = world().findWithTag(tag::Player);
    if (player && object().compareTag(tag::PoliceMan) &&
        glm::distance(player->transform().position(), transform().position()) > policeRemovalDistance)
        world().destroy(object());
}

} // namespace dt
