/*
 * Compares the lever exactly with 0 and 1, so a value such as 0.99 leaves both icons unchanged.
 */
#include "vehicles/gear_box_value.h"

#include "platform/ui/scrollbar.h"
#include "vehicles/vehicle_effects.h"

namespace dt {

void GearBoxValue::onFrame()
{
    Scrollbar* lever = gearSlider.get();
    if (!lever)
        return;
    if (lever->value() == 0.0f) {
        show(GearSprite, true);
        show(ReverseSprite, false);
    } else if (lever->value() == 1.0f) {
        show(ReverseSprite, true);
        show(GearSprite, false);
    }
}

} // namespace dt
