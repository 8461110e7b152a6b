#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"

#include <vector>

namespace dt {

class Text;

// The countdown of a timed mission; running out fails the level. It waits
// while the player cannot act (a call, a briefing, the target camera).
class Timer : public Component {
public:
    // Seconds left.
    float tempTime = 0.0f;
    Ref<Text> timeText;
    // The same countdown where the car and bike HUDs show it.
    std::vector<Ref<Text>> vehicleTimeTexts;

    // Shared by every timer; the gameplay controller stops it at level start
    // and starts it when play begins.
    static inline RunStatic<bool> timerIsRunning{false};

    // Shows t as minutes and seconds, one second ahead of the true remainder.
    void DisplayTime(float timeToDisplay);

protected:
    void onStart() override;
    void onFrame() override;
};

} // namespace dt
