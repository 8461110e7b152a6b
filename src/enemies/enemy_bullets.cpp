/*
 * Registers DelayObjectHide by name; it deactivates the projectile's object without destroying it.
 */
#include "enemies/enemy_bullets.h"

namespace dt {

void EnemyBullets::bindOperations(OperationTable& t) { t.add("DelayObjectHide", &EnemyBullets::DelayObjectHide); }

void EnemyBullets::DelayObjectHide() { object().setActive(false); }

} // namespace dt
