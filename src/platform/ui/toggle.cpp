#include "platform/ui/toggle.h"

#include "platform/ui/controls.h"

namespace dt {

void Toggle::setIsOn(bool on)
{
    if (on == isOn_)
        return;
    isOn_ = on;
    callBindings(world(), onValueChanged);
}

bool Toggle::press()
{
    if (!acceptsPlayer(*this, interactable))
        return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::onPointerClick(const PointerEvent&) { press(); }

} // namespace dt
