#pragma once

#include "platform/component.h"
#include "platform/operations.h"
#include "platform/ui/controls.h"

#include <vector>

namespace dt {

// A value between a minimum and a maximum, set by code or by pressing and
// dragging across the slider's UiRect.
class Slider : public Component {
public:
    bool interactable = true;
    ControlDirection direction = ControlDirection::LeftToRight;
    // Called after every real change of the value.
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    // Clamped into the range; notifies only when the value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // A reversed range is put in order; the value is clamped into it (notifying).
    void setRange(float minimum, float maximum);
    // The value as 0..1 of the range.
    float normalizedValue() const;

protected:
    void onPointerDown(const PointerEvent& event) override;
    void onPointerDrag(const PointerEvent& event) override;

private:
    float clamped(float value) const;
    void followPointer(const PointerEvent& event);

    float value_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
};

} // namespace dt
