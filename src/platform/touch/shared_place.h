#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// Two controls that take turns at one place on the screen: while `taker` is
// shown, `yielder` is hidden, so neither ever covers the other. Game code
// shows and hides `taker`; `yielder`'s own active flag belongs to this
// component (hide its parent to take it away for good).
class SharedPlace : public Component {
public:
    Ref<SceneObject> taker;
    Ref<SceneObject> yielder;

protected:
    void onStart() override { settle(); }
    // Late, so a control switched during the frame is settled before drawing.
    void onLateFrame() override { settle(); }

private:
    void settle();
};

} // namespace dt
