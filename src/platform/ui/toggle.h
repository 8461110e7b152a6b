#pragma once

#include "platform/component.h"
#include "platform/operations.h"

#include <vector>

namespace dt {

// An on/off switch flipped by a pointer click or press().
class Toggle : public Component {
public:
    bool interactable = true;
    // Called after every real change of isOn.
    std::vector<Binding> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // Flips it if it accepts the player; returns whether it did.
    bool press();

protected:
    void onPointerClick(const PointerEvent& event) override;

private:
    bool isOn_ = false;
};

} // namespace dt
