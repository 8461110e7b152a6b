#include "menu/reward_timer_check.h"

#include "menu/countdown_text.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dt {

namespace {
constexpr float offerSeconds = 5.0f;
constexpr float noThanksBelow = 3.0f;
constexpr float rewardClosesBelow = 1.0f;
} // namespace

void RewardTimerCheck::onEnable()
{
    Timer = offerSeconds;
    if (NoThanksBtn)
        NoThanksBtn->setActive(false);
    // A reopened offer is a new offer.
    setRewardInteractable(true);
    showTimeLeft();
}

void RewardTimerCheck::onStart()
{
    if (TimeText)
        TimeText->text = hashFormat(Timer);
}

void RewardTimerCheck::onFrame()
{
    if (Timer >= 0.0f) {
        Timer -= gameClock().deltaTime();
        if (TimeText)
            TimeText->text = Timer <= 0.0f ? "0" : hashFormat(Timer);
    }
    if (Timer < noThanksBelow && NoThanksBtn)
        NoThanksBtn->setActive(true);
    if (Timer < rewardClosesBelow)
        setRewardInteractable(false);
    showTimeLeft();
}

void RewardTimerCheck::showTimeLeft()
{
    if (Image* ring = TimerFillImg.get())
        ring->setFillAmount(Timer / offerSeconds);
    const bool running = Timer >= rewardClosesBelow;
    if (RunningNote)
        RunningNote->setActive(running);
    if (EndedNote)
        EndedNote->setActive(!running);
}

void RewardTimerCheck::setRewardInteractable(bool interactable)
{
    if (!RewardBtn)
        return;
    if (Button* button = RewardBtn->get<Button>())
        button->interactable = interactable;
}

} // namespace dt
