#pragma once

#include "platform/component.h"

namespace dt {

// An on-screen pedal: pressed while a pointer is down on it. Code that covers
// the control (a result panel) lets it go with the bound "Release".
class PressHold : public Component {
public:
    static void bindOperations(OperationTable& t);

    bool interactable = true;

    bool pressed() const { return pressed_; }
    void Release();

protected:
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

private:
    bool pressed_ = false;
};

} // namespace dt
