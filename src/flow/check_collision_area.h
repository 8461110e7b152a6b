#pragma once

#include "platform/component.h"
#include "platform/run_static.h"

namespace dt {

// Watches the spot where the phone summons vehicles: something on the
// watched layer standing in it keeps a new vehicle from being placed.
class CheckCollisionArea : public Component {
public:
    static constexpr int watchedLayer = 14;

    // One flag for every sensor: either leaving clears it.
    static inline RunStatic<bool> CollisionDetected{false};

protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace dt
