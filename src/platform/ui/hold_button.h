#pragma once

#include "platform/component.h"
#include "platform/operations.h"

#include <vector>

namespace dt {

// An on-screen control held down rather than clicked (a fire button, a pedal):
// calls onPress when a pointer goes down on it and onRelease when that pointer comes
// up, or when the control goes away while still held. Code that covers the
// control (a result panel) lets it go with the bound "Release".
class HoldButton : public Component {
public:
    static void bindOperations(OperationTable& t);

    bool interactable = true;
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;

    bool held() const { return held_; }
    void Release();

protected:
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

private:
    bool held_ = false;
};

} // namespace dt
