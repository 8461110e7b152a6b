#pragma once

#include "platform/component.h"
#include "platform/operations.h"

#include <vector>

namespace dt {

// Calls its bindings when pressed: by a pointer click on it (unless a press
// guard above still turns the pointer away) or by press().
class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;

    // Fires only while the button accepts the player (see acceptsPlayer);
    // returns whether it did.
    bool press();

protected:
    void onPointerClick(const PointerEvent& event) override;
};

} // namespace dt
