#include "flow/timer.h"

#include "flow/game_controller.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace dt {

namespace {
// At least two digits, zero-padded, the sign in front.
std::string twoDigits(int value)
{
    std::string digits = fmt::format("{:02}", std::abs(value));
    return value < 0 ? "-" + digits : digits;
}
} // namespace

void Timer::onStart() { timerIsRunning = true; }

void Timer::onFrame()
{
    if (!timerIsRunning)
        return;
    if (GameController::PlayerHeld()) {
        DisplayTime(tempTime);
        return;
    }
    if (tempTime > 0.0f) {
        tempTime -= gameClock().deltaTime();
        DisplayTime(tempTime);
    }
    // Not an else: the frame that uses the time up also fails the level.
    if (tempTime <= 0.0f) {
        debugLog().write("Time has run out!");
        tempTime = 0.0f;
        timerIsRunning = false;
        if (GameController* controller = GameController::Instance.get())
            controller->TimeRanOut();
    }
}

void Timer::DisplayTime(float timeToDisplay)
{
    timeToDisplay += 1.0f;
    int minutes = static_cast<int>(std::floor(timeToDisplay / 60.0f));
    int seconds = static_cast<int>(std::floor(std::fmod(timeToDisplay, 60.0f)));
    const std::string shown = twoDigits(minutes) + ":" + twoDigits(seconds);
    if (Text* text = timeText.get())
        text->text = shown;
    for (const Ref<Text>& copy : vehicleTimeTexts)
        if (Text* text = copy.get())
            text->text = shown;
}

} // namespace dt
