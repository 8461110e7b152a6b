#include "menu/daily_reward_script.h"

#include "game/vocabulary.h"
#include "menu/countdown_text.h"
#include "menu/local_ticks.h"
#include "menu/player_choice.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"

#include <algorithm>
#include <climits>

namespace dt {

void DailyRewardScript::bindOperations(OperationTable& table)
{
    table.add("Click", &DailyRewardScript::Click);
    table.add("rewardedClick", &DailyRewardScript::rewardedClick);
    table.add("CloseRewardWindow", &DailyRewardScript::CloseRewardWindow);
}

void DailyRewardScript::onStart()
{
    // Has to come first, because Ready works out the waiting time from lastTimeClicked.
    readLastClaim();
    bool ready = Ready();
    if (!ready) {
        setInteractable(ClickButton, false);
        setActive(CloseButton, true);
    }
    if (ClickButton && !ClickButton->interactable) {
        // The early return skips the tick marks below, but onFrame draws them anyway.
        if (ready) {
            ClickButton->interactable = true;
            if (Time)
                Time->text = "Ready!";
            return;
        }
        if (Time)
            Time->text = waitingTimeText(remainingSeconds());
    }
    int claimed = prefs().getInt(key::Days);
    // Days goes one past the calendar when Click is used after the last day; from then on the
    // claim button is hidden.
    if (claimed > days) {
        setActive(CloseButton, true);
        setActive(ClickButton, false);
    }
    showTicks(claimed);
    if (claimed == days) {
        setActive(ClickButton, false);
        setActive(CloseButton, true);
    }
}

void DailyRewardScript::onFrame() { showTicks(prefs().getInt(key::Days)); }

void DailyRewardScript::readLastClaim()
{
    const std::string stored = prefs().getString(key::LastTimeClicked);
    if (stored.empty())
        return;
    if (auto ticks = parseTicks(stored)) {
        lastTimeClicked = *ticks;
        return;
    }
    // Nothing tells when the last claim was, so one full period is owed from now.
    lastTimeClicked = localTicksNow(app());
    prefs().setString(key::LastTimeClicked, std::to_string(lastTimeClicked));
    debugLog().write("DailyRewardScript: LastTimeClicked was not a tick count; the waiting period starts now");
}

float DailyRewardScript::remainingSeconds() const
{
    // Unsigned on purpose: a clock set back before the last claim wraps round
    // to a huge elapsed time, which makes the reward ready.
    std::uint64_t elapsedTicks = localTicksNow(app()) - lastTimeClicked;
    auto elapsedMs = static_cast<float>(elapsedTicks / ticksPerMillisecond);
    return (msToWait - elapsedMs) / 1000.0f;
}

bool DailyRewardScript::Ready()
{
    // Exactly 0 still counts as waiting, the same limit that Click applies.
    if (remainingSeconds() >= 0.0f)
        return false;
    // The check also sets the main window: hidden when Days equals the full calendar, shown
    // otherwise. While the wait lasts, the window is left as it is.
    setActive(MainRewardObject, prefs().getInt(key::Days) != days);
    return true;
}

void DailyRewardScript::Click()
{
    if (remainingSeconds() >= 0.0f)
        return;
    lastTimeClicked = localTicksNow(app());
    prefs().setString(key::LastTimeClicked, std::to_string(lastTimeClicked));
    setInteractable(ClickButton, false);
    // The greyed claim button says how long the next day waits (a full
    // period from now), not "Ready!".
    if (Time)
        Time->text = waitingTimeText(msToWait / 1000.0f);
    int claimed = prefs().getInt(key::Days);
    if (claimed == 0) {
        showReward(1);
        prefs().setInt(key::Days, 1);
    } else if (claimed >= 1 && claimed < days) {
        setActive(*ticks()[static_cast<std::size_t>(claimed - 1)], true);
        showReward(claimed + 1);
        prefs().setInt(key::Days, claimed + 1);
    } else if (claimed == days) {
        setActive(Day7Checked, true);
        prefs().setInt(key::Days, days + 1);
    }
    setActive(DailyrewardPanel, false);
    setActive(RewardPanel, true);
    claimUnpaid_ = true;
}

void DailyRewardScript::rewardedClick()
{
    // The collect button stays reachable after collecting; a claim pays once.
    if (!claimUnpaid_)
        return;
    claimUnpaid_ = false;
    int day = prefs().getInt(key::Days);
    if (day < 1 || day > days)
        return;
    if (day == 4) {
        prefs().setInt(playerKey(2), 1);
    } else {
        payCoins(coinsByDay[day - 1]);
    }
    if (day == days) {
        if (prefs().getInt(playerKey(4)) != 1)
            prefs().setInt(playerKey(4), 1);
        return;
    }
    if (CoinAnim)
        instantiate(world(), *CoinAnim);
}

// The claimed day's panel goes with the window, so the next opening shows the
// calendar rather than a reward already collected.
void DailyRewardScript::CloseRewardWindow()
{
    setActive(MainRewardObject, false);
    setActive(RewardPanel, false);
    setActive(DailyrewardPanel, true);
}

void DailyRewardScript::showTicks(int claimed)
{
    // While the next day waits its turn, today is still the day just claimed.
    const int today = remainingSeconds() < 0.0f ? claimed + 1 : claimed;
    for (int day = 1; day <= static_cast<int>(TodayMarks.size()); ++day)
        setActive(TodayMarks, day - 1, day == today);
    if (claimed < 0 || claimed > days)
        return;
    auto marks = ticks();
    for (int day = 1; day <= days; ++day)
        setActive(*marks[static_cast<std::size_t>(day - 1)], day <= claimed);
}

void DailyRewardScript::showReward(int day)
{
    const std::array<const std::string*, days> captions{&Day1RewardText, &Day2RewardText, &Day3RewardText,
                                                        &Day4RewardText, &Day5RewardText, &Day6RewardText,
                                                        &Day7RewardText};
    const std::array<const std::string*, days> pictures{&Day1Reward, &Day2Reward, &Day3Reward, &Day4Reward,
                                                        &Day5Reward, &Day6Reward, &Day7Reward};
    // The day must lie between 1 and days. Click keeps to that: it passes 1, or claimed + 1 with
    // claimed below days.
    auto i = static_cast<std::size_t>(day - 1);
    if (RewardedText)
        RewardedText->text = *captions[i];
    if (RewardImage)
        RewardImage->sprite = *pictures[i];
}

// Saturates rather than wrapping a huge balance round to a negative one.
void DailyRewardScript::payCoins(int amount)
{
    // Added in a wider type: 2147483000 plus 1000 would overflow an int, and here it is saved as
    // 2147483647.
    long long sum = static_cast<long long>(prefs().getInt(key::Coin)) + amount;
    prefs().setInt(key::Coin, static_cast<int>(std::min<long long>(sum, INT_MAX)));
}

// Entry k stands for day k + 1, an order that both Click and showTicks index by. The pointers
// refer to members, so they stay usable after the returned array is gone.
std::array<const Ref<SceneObject>*, DailyRewardScript::days> DailyRewardScript::ticks() const
{
    return {&Day1Checked, &Day2Checked, &Day3Checked, &Day4Checked, &Day5Checked, &Day6Checked, &Day7Checked};
}

} // namespace dt
