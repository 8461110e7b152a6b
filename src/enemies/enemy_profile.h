#pragma once

namespace dt {

// A data asset describing an enemy kind; nothing reads it.
struct EnemyProfile {
    bool canFight = false;
    bool canShoot = false;
    bool canRun = false;
    bool canUseMalee = false;
    bool canDetectPlayer = false;
    bool isAggressive = false;
};

} // namespace dt
