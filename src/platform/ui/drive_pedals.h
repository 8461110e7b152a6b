#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class HoldButton;

// How far the held pedals push: each from -1 to 1.
struct PedalReading {
    float throttle = 0.0f; // throttle held 1, brake held -1
    float steer = 0.0f; // right held 1, left held -1
};

// The on-screen driving controls of one vehicle canvas. Whoever puts the
// player at the wheel hands them to the vehicle's controller.
class DrivePedals : public Component {
public:
    Ref<HoldButton> throttle;
    Ref<HoldButton> brake;
    Ref<HoldButton> steerLeft;
    Ref<HoldButton> steerRight;

    PedalReading read() const;
};

} // namespace dt
