#pragma once

#include "platform/component.h"
#include "platform/operations.h"
#include "platform/ui/controls.h"

#include <vector>

namespace dt {

// The position (0..1) of a scrolled view, with a handle that covers `size` of
// the track; dragging moves the handle with the pointer.
class Scrollbar : public Component {
public:
    bool interactable = true;
    ControlDirection direction = ControlDirection::BottomToTop;
    // Called after every real change of the value.
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float size() const { return size_; }
    void setSize(float size);

protected:
    void onPointerDrag(const PointerEvent& event) override;

private:
    float value_ = 0.0f;
    float size_ = 0.2f;
};

} // namespace dt
