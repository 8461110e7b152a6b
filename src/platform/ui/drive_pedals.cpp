#include "platform/ui/drive_pedals.h"

#include "platform/ui/hold_button.h"

namespace dt {

namespace {

float push(const Ref<HoldButton>& pedal) { return pedal && pedal->held() ? 1.0f : 0.0f; }

} // namespace

PedalReading DrivePedals::read() const { return {push(throttle) - push(brake), push(steerRight) - push(steerLeft)}; }

} // namespace dt
