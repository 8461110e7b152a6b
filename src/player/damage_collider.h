#pragma once

#include "platform/component.h"
#include "platform/template.h"

namespace dt {

// On each of the player's fist and foot hit boxes: hands its damage to the
// enemy it touches.
class DamageCollider : public Component {
public:
    // The player's own sensor, which the hit boxes always touch.
    static constexpr const char* playerSensorName = "Player Senor";

    int Damage = 0;
    // Flashes where the blow lands; may be empty.
    TemplateRef hitSpark;

protected:
    void onTriggerEnter(Collider& other) override;
};

} // namespace dt
