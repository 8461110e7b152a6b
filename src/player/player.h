#pragma once

#include "platform/component.h"

namespace dt {

// Keyboard or controller driving of a plain object: "Vertical" moves it along
// its own forward axis, "Horizontal" turns it about its own up axis.
class Player : public Component {
public:
    // Units per second at a full axis.
    float moveSpeed = 20.0f;
    // Degrees per second at a full axis.
    float rotationSpeed = 30.0f;

protected:
    void onFrame() override;
};

} // namespace dt
