#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dt {

class Button;
class Image;
class Text;

// The seven-day reward calendar: once per waiting period the next day's reward
// may be claimed (Click) and then collected (rewardedClick); "Days" runs
// 0 -> 7 and the first claim after the seventh writes 8, which ends it.
//
// The claim time is kept in "LastTimeClicked" as local ticks. A stored value
// that is not a decimal tick count counts as a claim made now: it is rewritten
// with the current time, so the next reward waits one full period.
class DailyRewardScript : public Component {
public:
    static constexpr int days = 7;
    // Day 4 pays character 2 instead of coins; day 7 adds character 4.
    static constexpr int coinsByDay[days] = {500, 1000, 2500, 0, 5000, 10000, 20000};

    static void bindOperations(OperationTable& table);

    Ref<Text> Time;
    // Between two claims, in milliseconds.
    float msToWait = 86'400'000.0f;
    Ref<Button> ClickButton;
    Ref<Button> CloseButton;
    Ref<SceneObject> MainRewardObject;
    Ref<SceneObject> DailyrewardPanel;
    Ref<SceneObject> RewardPanel;
    Ref<SceneObject> Day1Checked;
    Ref<SceneObject> Day2Checked;
    Ref<SceneObject> Day3Checked;
    Ref<SceneObject> Day4Checked;
    Ref<SceneObject> Day5Checked;
    Ref<SceneObject> Day6Checked;
    Ref<SceneObject> Day7Checked;
    // One mark per day on the calendar, shown on the day the player is on:
    // the next one to claim once it is ready, the one claimed last while the
    // next waits; none once the week is done.
    std::vector<Ref<SceneObject>> TodayMarks;
    Ref<Image> RewardImage;
    Ref<Text> RewardedText;
    // Picture (sprite name) and caption of each day's reward.
    std::string Day1Reward, Day2Reward, Day3Reward, Day4Reward, Day5Reward, Day6Reward, Day7Reward;
    std::string Day1RewardText, Day2RewardText, Day3RewardText, Day4RewardText, Day5RewardText, Day6RewardText,
        Day7RewardText;
    TemplateRef CoinAnim;

    // Claims the next day, only once the waiting period is over.
    void Click();
    // Pays the day just claimed, once per claim.
    void rewardedClick();
    void CloseRewardWindow();

protected:
    void onStart() override;
    void onFrame() override;

private:
    bool Ready();
    float remainingSeconds() const;
    void readLastClaim();
    void showTicks(int claimed);
    void showReward(int day);
    void payCoins(int amount);
    std::array<const Ref<SceneObject>*, days> ticks() const;

    std::uint64_t lastTimeClicked = 0;
    bool claimUnpaid_ = false;
};

} // namespace dt
