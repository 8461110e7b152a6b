#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class PressHold;

// The on-screen driving controls, on the car canvas: whichever car the player
// drives reads them. The latest created is the one in use.
class CarPedals : public Component {
public:
    Ref<PressHold> throttle;
    Ref<PressHold> brake;
    Ref<PressHold> steerLeft;
    Ref<PressHold> steerRight;

    static inline Ref<CarPedals> current;

protected:
    void onCreate() override { current = this; }
};

} // namespace dt
