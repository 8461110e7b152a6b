#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <string>

namespace dt {

class ThirdPersonController;

// Reads the movement axes every frame and hands them to the controller.
// Disabled, it hands over nothing and the controller stands still.
class ThirdPersonInput : public Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // Found on the object when empty.
    Ref<ThirdPersonController> controller;

protected:
    void onCreate() override;
    void onFrame() override;
    void onDisable() override;
};

} // namespace dt
