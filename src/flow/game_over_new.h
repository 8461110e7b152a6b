#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "services/reward_payees.h"

namespace dt {

class AudioSource;
class Button;
class ScoreCounter1;
class Text;

// The view on the completion and failure panels: when its panel opens after a
// mission result it draws the reward, pays it at once, reports it and counts
// the figures up one after another.
class GameOverNew : public Component, public LevelRewardPayee {
public:
    static void bindOperations(OperationTable& t);

    static inline Ref<GameOverNew> Instance;

    Ref<AudioSource> WinSound;
    Ref<AudioSource> LossSound;
    Ref<Text> TimeRewardText;
    Ref<Text> LevelRewardText;
    Ref<Text> TotalRewardText;
    Ref<Text> Double2XRewardText;
    Ref<Text> FailTimeRewardText;
    Ref<Text> FailLevelRewardText;
    Ref<Text> FailTotalRewardText;
    Ref<Text> FailDouble2XRewardText;
    int gainedScore = 0;
    int timeRewarded = 0;
    // The coins paid; DoubleRewardV is the figure shown for the doubled reward.
    int Totalcoins = 0;
    int DoubleRewardV = 0;
    // Completion panel: level, time, total, doubled.
    Ref<ScoreCounter1> Counter;
    Ref<ScoreCounter1> Counter1;
    Ref<ScoreCounter1> Counter2;
    Ref<ScoreCounter1> Counter3;
    // Failure panel, in the same order.
    Ref<ScoreCounter1> FailCounter;
    Ref<ScoreCounter1> FailCounter1;
    Ref<ScoreCounter1> FailCounter2;
    Ref<ScoreCounter1> FailCounter3;
    Ref<Button> DoubleRewardBtn;
    Ref<SceneObject> NextBtn;
    Ref<SceneObject> NewgameBtn;
    Ref<SceneObject> restartBtn;

    void Scess();
    void LevelFailed();

    void CounterDelay();
    void Counter1Delay();
    void Counter2Delay();
    void Counter3Delay();
    void FailCounterDelay();
    void FailCounter1Delay();
    void FailCounter2Delay();
    void FailCounter3Delay();

    void DoubleReward();

    bool resultShown() const override;
    int payDoubleReward() override;

protected:
    void onStart() override;
    void onEnable() override;
};

} // namespace dt
