#pragma once

#include "platform/kit/kit_fighter.h"

namespace dt {

// The kit's human enemy as this game fights it: the player's fists take 2 hit
// points each, and kit police left far behind the player are removed.
class ShooterEnemy : public KitEnemy {
public:
    static constexpr int fistDamage = 2;
    static constexpr float policeRemovalDistance = 50.0f;

    // A fist is inside the enemy and has already counted.
    bool Once = false;

protected:
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace dt
