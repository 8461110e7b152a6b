#include "platform/ui/controls.h"

#include "platform/ui/canvas_group.h"
#include "platform/world.h"

#include <algorithm>

namespace dt {

bool acceptsPlayer(const Component& control, bool interactable)
{
    return interactable && control.activeAndEnabled() && !control.destroyed() &&
           groupsAllowInteraction(control.object());
}

void callBindings(World& world, std::vector<Binding> bindings)
{
    for (const Binding& binding : bindings)
        world.call(binding);
}

// Signed and not clamped: moving 50 pixels left across a width of 200 gives -0.25 for LeftToRight
// and 0.25 for RightToLeft.
float movementAlong(ControlDirection direction, const PixelRect& rect, glm::vec2 delta)
{
    switch (direction) {
    case ControlDirection::LeftToRight:
        return rect.size.x > 0.0f ? delta.x / rect.size.x : 0.0f;
    case ControlDirection::RightToLeft:
        return rect.size.x > 0.0f ? -delta.x / rect.size.x : 0.0f;
    case ControlDirection::BottomToTop:
        return rect.size.y > 0.0f ? delta.y / rect.size.y : 0.0f;
    case ControlDirection::TopToBottom:
        return rect.size.y > 0.0f ? -delta.y / rect.size.y : 0.0f;
    }
    return 0.0f;
}

float fractionAlong(ControlDirection direction, const PixelRect& rect, glm::vec2 point)
{
    bool reversed = direction == ControlDirection::RightToLeft || direction == ControlDirection::TopToBottom;
    // Reversed directions measure from the far corner: for x from 100 to 300, a point at 250 is
    // 0.25 along RightToLeft.
    float fromStart = movementAlong(direction, rect, point - (reversed ? rect.max() : rect.min));
    return std::clamp(fromStart, 0.0f, 1.0f);
}

} // namespace dt
