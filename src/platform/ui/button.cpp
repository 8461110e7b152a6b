/*
 * Puts pointer clicks and direct presses through one check before the bindings run.
 */
#include "platform/ui/button.h"

#include "platform/ui/controls.h"

namespace dt {

bool Button::press()
{
    if (!acceptsPlayer(*this, interactable))
        return false;
    callBindings(onClick);
    return true;
}

void Button::onPointerClick(const PointerEvent&) { press(); }

} // namespace dt
