/*
 * Holds a pressed flag that a pointer-down sets if acceptsPlayer agrees, and that pointer-up,
 * disabling or the bound operation clears without asking.
 */
#include "platform/ui/press_hold.h"

#include "platform/ui/controls.h"

namespace dt {

void PressHold::bindOperations(OperationTable& t) { t.add("Release", &PressHold::Release); }

void PressHold::Release() { pressed_ = false; }

void PressHold::onPointerDown(const PointerEvent&)
{
    if (acceptsPlayer(*this, interactable))
        pressed_ = true;
}

void PressHold::onPointerUp(const PointerEvent&) { Release(); }

// A hidden control hears no pointer-up.
void PressHold::onDisable() { Release(); }

} // namespace dt
