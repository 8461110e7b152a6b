#pragma once

#include "platform/component.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ref.h"

#include <cstdint>

namespace dt {

// Marks an enemy projectile; the player's side recognises it by its tag
// "EnemyBullet", takes the damage and removes it.
class EnemyBullets : public Component {
public:
    static void bindOperations(OperationTable& t);

    RaycastHit hit;
    std::uint32_t mask = 0;
    Ref<SceneObject> rayPoint;

    void DelayObjectHide();
};

} // namespace dt
