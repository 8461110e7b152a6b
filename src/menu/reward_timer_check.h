#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Image;
class Text;

// A five-second count on a reward offer: the no-thanks button appears below
// 3 s left and the reward button stops answering below 1 s. Each time the
// panel is shown the offer starts over, reward button included. The ring
// drains with the count, and a line under it says what the count means: the
// offer is running, or it has ended and the panel opened again brings a new one.
class RewardTimerCheck : public Component {
public:
    Ref<Text> TimeText;
    Ref<Image> TimerFillImg;
    Ref<SceneObject> RunningNote;
    Ref<SceneObject> EndedNote;
    Ref<SceneObject> NoThanksBtn;
    // Carries the reward button.
    Ref<SceneObject> RewardBtn;

protected:
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    void setRewardInteractable(bool interactable);
    void showTimeLeft();

    float Timer = 5.0f;
};

} // namespace dt
