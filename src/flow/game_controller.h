#pragma once

#include "platform/component.h"
#include "platform/operations.h"
#include "platform/ref.h"
#include "platform/run_static.h"

#include <string>
#include <vector>

namespace dt {

class AudioSource;
class CanvasGroup;
class Slider;
class Text;

// The one controller of the gameplay scene: starts a level from the saved
// progress, runs the call / objective / play sequence of a mission, and owns
// every way out of play (pause, completion, failure, next level, menu, restart).
class GameController : public Component {
public:
    static void bindOperations(OperationTable& t);

    Ref<SceneObject> Environment;
    Ref<SceneObject> IncomingCallPanel;
    Ref<SceneObject> objectivePanel;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> CompletePanel;
    Ref<SceneObject> FailPanel;
    Ref<SceneObject> LoadingPanel;
    Ref<SceneObject> Gameendpanel;
    Ref<Text> displayScore;
    Ref<Text> LevelText;
    Ref<Text> BikescoreText;
    Ref<Text> CarScoreText;
    Ref<Text> BikeLeveltext;
    Ref<Text> CarLevelText;
    // One root per mission level, by "CurrentLevel".
    std::vector<Ref<SceneObject>> levels;
    Ref<Text> LevelObjectiveText;
    std::vector<std::string> levelObjectives;
    // One player object per character, by "SelectedPlayer".
    std::vector<Ref<SceneObject>> players;
    Ref<CanvasGroup> PlayerControls;
    Ref<AudioSource> GameMusic;
    std::vector<Ref<AudioSource>> SoundSfx;
    Ref<AudioSource> CashPickUp;
    Ref<AudioSource> CoinPickUpSound;
    Ref<AudioSource> BonusPickUpSound;
    Ref<AudioSource> LevelUpSound;
    Ref<SceneObject> BikeOutBtn;
    Ref<SceneObject> CarOutBtn;
    // Tick marks of quality settings 1, 2, 3.
    std::vector<Ref<SceneObject>> QualityCheckers;
    Ref<Slider> MusicSlider;
    Ref<Slider> SoundSlider;
    Ref<SceneObject> PlayerBrifecase;
    Ref<SceneObject> CarRaceBtn;
    Ref<SceneObject> CarBreakBtn;
    // On the failure panel: what ended the level.
    Ref<Text> failReasonText;
    // The scene's phone-dialogue trigger; StartDialogue calls its "StartDialogueFunc".
    Ref<Component> dialogueTrigger;
    // What puts the world back when Next starts a level in the same scene: the
    // player off any vehicle, at the start place, at full health, counters clear.
    std::vector<Binding> levelReset;

    static inline Ref<GameController> Instance;
    // Read by the result panels the moment they become active.
    static inline RunStatic<bool> LevelCompleted{false};
    static inline RunStatic<bool> Levelfailed{false};

    // A call, a briefing, the target camera or a result panel has the screen
    // and the player cannot act: nobody attacks him, nothing hurts him, the
    // countdown waits.
    static bool PlayerHeld();
    // In mission mode a level counts only from the moment it is played (its
    // root shown) until it is won; open-world play always counts.
    static bool LevelInPlay();

    void PlayerActive();
    void StartDialogue();

    void IncomingcallPanelOn();
    void IncomingCallAccept();
    void IncomingCallReject();
    void LevelObjective();
    void CrossButtonOfObjectivePanel();
    void TargetCamEnable();
    void TargetCamDisable();

    void Scess();
    void CompletePanelDelay();
    void ScessDelay();
    void GameEnded();
    void GameFailed();
    void LevelFailedPanel();
    void LevelFailed();
    // The countdown ran out: the failure panel says so and pays as a failure.
    void TimeRanOut();

    void OnClickNext();
    void NextLevelStart();
    void PauseButton();
    void ResumeButton();
    void GoToMenu();
    void MenuSceneDelay();
    void RestartButton();
    void StartnewGame();
    void GamePlaySceneDelay();

    void SoundOn_Off();
    void FreeRewardLive();
    void TimeScaleValue(float scale);
    void GameQualityChanged(int quality);
    void MusicSliderValueChange();
    void SoundSliderValueChange();

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    // Sent to the background in play: paused as by the pause button, but with
    // no ad on the way back. Back in the foreground it stays paused until the
    // player resumes.
    void onApplicationPause(bool paused) override;

private:
    bool inPlay() const;
    void refreshHud();
    void setSfxVolume(float volume);
    void releaseHeldControls();

    bool won_ = false;
};

} // namespace dt
