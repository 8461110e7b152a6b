#pragma once

#include "platform/kit/kit_health_bar.h"

namespace dt {

// A kit health bar that flinches: after every change it plays "Hit" (a zombie's
// bar "Hit1") on the animator of its own object.
class ShooterHealthBar : public KitHealthBar {
public:
    bool ZombieBar = false;

protected:
    void onHitPointsChanged(int hitPoints) override;
};

} // namespace dt
