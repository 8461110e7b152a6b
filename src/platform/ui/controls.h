#pragma once

#include "platform/operations.h"
#include "platform/ui/ui_rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

class Component;
class World;

// What buttons, sliders, scrollbars and toggles share.

// A control answers the player only while its object is active, the control
// enabled and interactable, and no canvas group above switches interaction off.
bool acceptsPlayer(const Component& control, bool interactable);

// Calls each binding in `world` with its fixed argument. The list is copied
// first, so an operation that edits it does not disturb the calls already under way.
void callBindings(World& world, std::vector<Binding> bindings);

// Which way a control's value grows across its rectangle.
enum class ControlDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// How far along the rectangle, 0..1, a screen point lies in that direction.
float fractionAlong(ControlDirection direction, const PixelRect& rect, glm::vec2 point);
// A pointer movement measured in that direction, as a fraction of the rectangle.
float movementAlong(ControlDirection direction, const PixelRect& rect, glm::vec2 delta);

} // namespace dt
