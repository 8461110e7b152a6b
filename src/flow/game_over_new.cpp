#include "flow/game_over_new.h"

#include "flow/game_controller.h"
#include "flow/held_controls.h"
#include "flow/score_counter1.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_refs.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/analytics_custom.h"
#include "services/remote_values.h"

#include <algorithm>
#include <initializer_list>

namespace dt {

namespace {

// A won mission opens the tile of the next level in the menu; never lowered.
void unlockNextLevel(PreferenceStore& saved)
{
    if (saved.getInt(key::Mode) != mode::mission)
        return;
    int next = std::min(saved.getInt(key::CurrentLevel) + 1, lastLevel);
    if (next > saved.getInt(key::unlockNum))
        saved.setInt(key::unlockNum, next);
}

// Takes pointers so the references themselves are not copied into the list; unset ones are
// skipped.
void zero(std::initializer_list<const Ref<Text>*> texts)
{
    for (const Ref<Text>* text : texts)
        if (Text* t = text->get())
            t->text = std::to_string(0);
}

// A new result counts from 0, whatever the last one showed.
void zero(std::initializer_list<const Ref<ScoreCounter1>*> counters)
{
    for (const Ref<ScoreCounter1>* counter : counters)
        if (ScoreCounter1* c = counter->get())
            c->showNow(0);
}

void countTo(const Ref<ScoreCounter1>& counter, int target)
{
    if (ScoreCounter1* c = counter.get())
        c->DesireValue(target);
}

void addCoins(PreferenceStore& saved, int coins) { saved.setInt(key::Coin, saved.getInt(key::Coin) + coins); }

// Lets go of a car pedal so the car does not keep driving under the panel.
void release(const Ref<SceneObject>& pedal)
{
    if (SceneObject* o = pedal.get())
        releaseHeld(*o);
}

} // namespace

void GameOverNew::bindOperations(OperationTable& t)
{
    t.add("CounterDelay", &GameOverNew::CounterDelay);
    t.add("Counter1Delay", &GameOverNew::Counter1Delay);
    t.add("Counter2Delay", &GameOverNew::Counter2Delay);
    t.add("Counter3Delay", &GameOverNew::Counter3Delay);
    t.add("FailCounterDelay", &GameOverNew::FailCounterDelay);
    t.add("FailCounter1Delay", &GameOverNew::FailCounter1Delay);
    t.add("FailCounter2Delay", &GameOverNew::FailCounter2Delay);
    t.add("FailCounter3Delay", &GameOverNew::FailCounter3Delay);
    t.add("DoubleReward", &GameOverNew::DoubleReward);
}

void GameOverNew::onStart()
{
    // The view that started last is both the shared Instance and the payee for a doubled reward.
    Instance = this;
    LevelRewardPayee::current = Ref<LevelRewardPayee>(*this, *this);
}

// Also false when a parent of the panel is inactive, not just the panel itself.
bool GameOverNew::resultShown() const { return object().activeInHierarchy(); }

// Returns the single total, not the doubled one, because the first share was stored when the panel
// opened. With 3900 already paid, it returns another 3900 while the counter runs to 7800. It does
// not write the coins itself; that is left to the caller.
int GameOverNew::payDoubleReward()
{
    // Disabled first, so the button cannot be pressed for a second doubling.
    if (Button* button = DoubleRewardBtn.get())
        button->interactable = false;
    if (ScoreCounter1* total = Counter2.get())
        total->DesireValue(DoubleRewardV);
    return Totalcoins;
}

void GameOverNew::onEnable()
{
    if (prefs().getInt(key::CurrentLevel) == lastLevel) {
        setActive(NextBtn, false);
        setActive(restartBtn, false);
        setActive(NewgameBtn, true);
    }
    // Each flag is consumed here, so a result is paid once.
    if (GameController::LevelCompleted) {
        zero({&TimeRewardText, &LevelRewardText, &TotalRewardText, &Double2XRewardText});
        zero({&Counter, &Counter1, &Counter2, &Counter3});
        Scess();
        GameController::LevelCompleted = false;
    } else if (GameController::Levelfailed) {
        zero({&FailTimeRewardText, &FailLevelRewardText, &FailTotalRewardText, &FailDouble2XRewardText});
        zero({&FailCounter, &FailCounter1, &FailCounter2, &FailCounter3});
        LevelFailed();
        GameController::Levelfailed = false;
    }
}

void GameOverNew::Scess()
{
    play(WinSound);
    gainedScore = rng().range(3500, 3601);
    timeRewarded = rng().range(300, 401);
    Totalcoins = gainedScore + timeRewarded;
    DoubleRewardV = Totalcoins * 2;
    addCoins(prefs(), Totalcoins);
    unlockNextLevel(prefs());
    invoke("CounterDelay", 2.0f);
    if (GameController* controller = GameController::Instance.get()) {
        release(controller->CarBreakBtn);
        release(controller->CarRaceBtn);
    }
    if (analytics_custom* analytics = analytics_custom::instance.get())
        analytics->Progression_Complete(prefs().getInt(key::CurrentLevel), Totalcoins);
}

void GameOverNew::LevelFailed()
{
    play(LossSound);
    gainedScore = 0;
    timeRewarded = rng().range(300, 401);
    Totalcoins = timeRewarded;
    DoubleRewardV = Totalcoins * 2;
    addCoins(prefs(), Totalcoins);
    invoke("FailCounterDelay", 2.0f);
    if (analytics_custom* analytics = analytics_custom::instance.get())
        analytics->Progression_Failed(prefs().getInt(key::CurrentLevel), Totalcoins);
}

// First of four chained steps. With the delays added up, level, time, total and doubled figures
// start at 2, 3, 4 and 6 after the result.
void GameOverNew::CounterDelay()
{
    countTo(Counter, gainedScore);
    invoke("Counter1Delay", 1.0f);
}

void GameOverNew::Counter1Delay()
{
    countTo(Counter1, timeRewarded);
    invoke("Counter2Delay", 1.0f);
}

void GameOverNew::Counter2Delay()
{
    countTo(Counter2, Totalcoins);
    invoke("Counter3Delay", 2.0f);
}

void GameOverNew::Counter3Delay() { countTo(Counter3, DoubleRewardV); }

// Same rhythm as the completion chain; its first counter runs to 0, as a failure scores nothing.
void GameOverNew::FailCounterDelay()
{
    countTo(FailCounter, gainedScore);
    invoke("FailCounter1Delay", 1.0f);
}

void GameOverNew::FailCounter1Delay()
{
    countTo(FailCounter1, timeRewarded);
    invoke("FailCounter2Delay", 1.0f);
}

void GameOverNew::FailCounter2Delay()
{
    countTo(FailCounter2, Totalcoins);
    invoke("FailCounter3Delay", 2.0f);
}

void GameOverNew::FailCounter3Delay() { countTo(FailCounter3, DoubleRewardV); }

void GameOverNew::DoubleReward()
{
    // Stored before the video is requested, so the mark is in place by the time a reward can come
    // back.
    prefs().setInt(key::TwoXReward, 1);
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowRewardedVideo();
}

} // namespace dt
