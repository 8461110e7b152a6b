#include "platform/touch/touch_joystick.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace dt {

namespace {
struct Pad {
    glm::vec2 centre;
    float radius;
};

Pad padOf(const SceneObject& object)
{
    PixelRect rect = layoutRectOf(object);
    // The radius is at least one pixel, so dividing by it is defined even for an empty rect. A 200
    // by 120 rect gives 60.
    return {rect.center(), std::max(std::min(rect.size.x, rect.size.y) * 0.5f, 1.0f)};
}

// The finger's offset in radii, no further out than the rim.
glm::vec2 clampedOffset(const Pad& pad, glm::vec2 screenPoint)
{
    glm::vec2 offset = (screenPoint - pad.centre) / pad.radius;
    float length = glm::length(offset);
    return length > 1.0f ? offset / length : offset;
}
} // namespace

glm::vec2 TouchJoystick::valueAt(glm::vec2 screenPoint) const
{
    glm::vec2 offset = clampedOffset(padOf(object()), screenPoint);
    float length = glm::length(offset);
    // Capped below 1 so that the divisor 1 - dead stays above zero.
    float dead = std::clamp(deadZone, 0.0f, 0.99f);
    if (length <= dead)
        return glm::vec2(0.0f);
    // Rescales what lies past the dead zone: with 0.15, a length of 0.575 gives 0.425 / 0.85 =
    // 0.5. Length is above zero here, as the return above takes the centre.
    return offset / length * ((length - dead) / (1.0f - dead));
}

void TouchJoystick::onPointerDown(const PointerEvent& event)
{
    // A second finger on a held pad is not the one steering.
    if (finger_)
        return;
    finger_ = event.pointerId;
    follow(event.position);
}

void TouchJoystick::onPointerDrag(const PointerEvent& event)
{
    if (finger_ == event.pointerId)
        follow(event.position);
}

void TouchJoystick::onPointerUp(const PointerEvent& event)
{
    if (finger_ == event.pointerId)
        release();
}

// Hidden while held (a vehicle's controls taking over): the finger's up never comes.
void TouchJoystick::onDisable() { release(); }

void TouchJoystick::follow(glm::vec2 screenPoint)
{
    value_ = valueAt(screenPoint);
    input().holdAxis(horizontalAxis, value_.x);
    input().holdAxis(verticalAxis, value_.y);
    placeKnob(clampedOffset(padOf(object()), screenPoint));
}

void TouchJoystick::release()
{
    if (!finger_)
        return;
    finger_.reset();
    value_ = glm::vec2(0.0f);
    input().releaseAxis(horizontalAxis);
    input().releaseAxis(verticalAxis);
    placeKnob(glm::vec2(0.0f));
}

void TouchJoystick::placeKnob(glm::vec2 offsetInRadii)
{
    SceneObject* k = knob.get();
    UiRect* rect = k ? k->get<UiRect>() : nullptr;
    if (!rect)
        return;
    float scale = canvasScaleOf(object());
    // Radii become pixels, then canvas units: 0.5 of a 60 pixel radius at scale 2 is an offset of
    // 15.
    rect->offset = offsetInRadii * padOf(object()).radius / std::max(scale, 1e-6f);
}

} // namespace dt
