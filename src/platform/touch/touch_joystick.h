#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace dt {

// An on-screen stick on a round pad (the object's UiRect; the circle inside
// it). The finger that goes down on the pad owns it until it comes up: its
// offset from the centre, as a fraction of the radius, is held on the two
// input axes, so it drives whatever reads them (the character's movement)
// while keys still work whenever the pad is let go.
class TouchJoystick : public Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // Inside this fraction of the radius the stick reads zero; beyond it the
    // value grows from zero, reaching one at the rim.
    float deadZone = 0.15f;
    // Shown at the finger, kept within the rim; its UiRect offset is rewritten.
    Ref<SceneObject> knob;

    // -1..1 on each axis, length at most 1.
    glm::vec2 value() const { return value_; }
    bool held() const { return finger_.has_value(); }

protected:
    void onPointerDown(const PointerEvent& event) override;
    void onPointerDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

private:
    // What a finger at `screenPoint` makes of the pad.
    glm::vec2 valueAt(glm::vec2 screenPoint) const;
    void follow(glm::vec2 screenPoint);
    void release();
    void placeKnob(glm::vec2 offsetInRadii);

    std::optional<int> finger_;
    glm::vec2 value_{0.0f};
};

} // namespace dt
