#include "platform/ui/button.h"

#include "platform/ui/controls.h"
#include "platform/ui/press_guard.h"

namespace dt {

bool Button::press()
{
    if (!acceptsPlayer(*this, interactable))
        return false;
    callBindings(world(), onClick);
    return true;
}

void Button::onPointerClick(const PointerEvent&)
{
    if (!pointerGuarded(object()))
        press();
}

} // namespace dt
