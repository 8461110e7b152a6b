#pragma once

#include "platform/component.h"

namespace dt {

class SceneObject;

// Keeps the buttons under a panel deaf to the pointer for a moment after it
// shows, so a tap meant for what was there before (a punch, a kick) does not
// press the button that appears under the finger. The tap is swallowed, not
// passed on to what lies behind. Counted in real time: a paused game's panel
// wakes up too. A deliberate press (the back key, a script's press) still works.
class PressGuard : public Component {
public:
    static constexpr float defaultSeconds = 0.5f;

    float seconds = defaultSeconds;

    bool guarding() const { return remaining_ > 0.0f; }

protected:
    void onEnable() override { remaining_ = seconds; }
    void onFrame() override;
    void onDisable() override { remaining_ = 0.0f; }

private:
    float remaining_ = 0.0f;
};

PressGuard& guardPresses(SceneObject& panel, float seconds = PressGuard::defaultSeconds);
// Whether a guard on the object or above it still turns the pointer away.
bool pointerGuarded(const SceneObject& object);

} // namespace dt
