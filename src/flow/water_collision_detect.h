#pragma once

#include "platform/component.h"

namespace dt {

// Water: a vehicle that drives in sinks and is gone, a player who falls in
// fails the level.
class WaterCollisionDetect : public Component {
protected:
    void onTriggerEnter(Collider& other) override;
};

} // namespace dt
