#include "vehicles/gear_box_value.h"

#include "platform/object_refs.h"
#include "platform/ui/scrollbar.h"

namespace dt {

void GearBoxValue::onFrame()
{
    Scrollbar* lever = gearSlider.get();
    if (!lever)
        return;
    if (lever->value() == 0.0f) {
        setActive(GearSprite, true);
        setActive(ReverseSprite, false);
    } else if (lever->value() == 1.0f) {
        setActive(ReverseSprite, true);
        setActive(GearSprite, false);
    }
}

} // namespace dt
