#pragma once

#include "platform/component.h"

#include <glm/glm.hpp>

namespace dt {

// An axis-aligned rectangle in screen pixels, origin bottom-left.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Half-open, so neighbouring rectangles never both contain a point.
    bool contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
};

// Where an interface object sits inside its parent's rectangle (the nearest
// ancestor with a UiRect, or the canvas). Offsets and sizes are in the
// canvas's reference units; the anchors are fractions of the parent rectangle.
//
// The anchors mark a region of the parent. The rectangle is that region grown
// by `size` (so with both anchors at one point, `size` is the whole size), and
// its pivot sits `offset` away from the same fraction of the anchor region.
// Transform rotation and scale do not move it.
class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f};
    // The point of the rectangle, as a fraction of it, that `offset` places.
    glm::vec2 pivot{0.5f};
    // Where the screen's density is known, the least the rectangle measures
    // each way on the glass: a control for a thumb keeps its physical size on
    // a dense screen. It grows about its centre and stays inside its parent.
    float minimumMillimetres = 0.0f;
    // Covers the whole screen whatever the rectangle says, the banner's strip
    // included: the backdrop of a full-screen panel, so no world shows at its
    // sides on a screen of another shape than the reference.
    bool fillsScreen = false;
    // Laid out in the whole screen instead of its parent, cutout and banner
    // strip included: a mark over a point of the 3D view, which the safe
    // area does not move.
    bool placedOnScreen = false;

    // An object carrying a root canvas covers the canvas's area whatever its UiRect says.
    PixelRect screenRect() const;
    bool contains(glm::vec2 screenPoint) const { return screenRect().contains(screenPoint); }
};

// The rectangle an object and its content occupy: its UiRect, the canvas's
// area for a root canvas, else the one it inherits from above (the screen at the top).
PixelRect layoutRectOf(const SceneObject& object);
// Reference units to pixels for an object: its canvas's scale, 1 outside any canvas.
float canvasScaleOf(const SceneObject& object);

} // namespace dt
