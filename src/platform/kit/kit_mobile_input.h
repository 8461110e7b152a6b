#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <string>

namespace dt {

class KitPlayer;

// Hands the on-screen joystick's axes to the kit player every frame: its
// vertical input takes the "Horizontal" axis and its horizontal input minus
// the "Vertical" axis (the rig's own frame), its run flag whether the run key
// is held. The look axes are read by the follow camera.
class KitMobileInput : public Component {
public:
    // The kit player on the object tagged "Player" when empty.
    Ref<KitPlayer> player;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // Held while its axis is not 0.
    std::string RunKey = "Run";

protected:
    void onFrame() override;
    virtual void readInput();

    KitPlayer* target();
};

} // namespace dt
