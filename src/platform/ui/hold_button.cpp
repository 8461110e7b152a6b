#include "platform/ui/hold_button.h"

#include "platform/ui/controls.h"

namespace dt {

void HoldButton::bindOperations(OperationTable& t) { t.add("Release", &HoldButton::Release); }

void HoldButton::onPointerDown(const PointerEvent&)
{
    if (held_ || !acceptsPlayer(*this, interactable))
        return;
    held_ = true;
    callBindings(world(), onPress);
}

void HoldButton::onPointerUp(const PointerEvent&) { Release(); }

// A hidden control hears no pointer-up, so it lets go itself.
void HoldButton::onDisable() { Release(); }

void HoldButton::Release()
{
    if (!held_)
        return;
    held_ = false;
    callBindings(world(), onRelease);
}

} // namespace dt
