#include "player/damage_collider.h"

#include "enemies/enemy_states.h"
#include "platform/physics/collider.h"
#include "player/hit_spark.h"

namespace dt {

void DamageCollider::onTriggerEnter(Collider& other)
{
    SceneObject& touched = other.object();
    if (touched.name() == playerSensorName)
        return;
    if (EnemyStates* enemy = touched.getInParent<EnemyStates>()) {
        enemy->DoDamge(static_cast<float>(Damage), EnemyStates::plainHit, 0);
        sparkAt(world(), hitSpark, transform().position());
    }
}

} // namespace dt
