#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class DriveVehicleee;
class Scrollbar;

// The car HUD's gear lever, moved by the car's own gearbox: forward (0)
// while the driven car rolls ahead or stands, reverse (1) while it backs.
class GearLever : public Component {
public:
    Ref<Scrollbar> lever;
    // Whose car: the player's vehicle sequences.
    Ref<DriveVehicleee> driver;

    // Slower than this either way leaves the lever where it is.
    static constexpr float shiftSpeed = 0.3f;

protected:
    void onFrame() override;
};

} // namespace dt
