#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"

namespace dt {

class Animator;

// A door whose animation follows a shared open request.
class DoorOpen : public Component {
public:
    Ref<Animator> BusDoorAnim;
    // Nothing in the game raises it; a scene may.
    static inline RunStatic<bool> BusDoor{false};

protected:
    void onFrame() override;
};

} // namespace dt
