#include "flow/game_controller.h"

#include "flow/dialogue_manager.h"
#include "flow/held_controls.h"
#include "flow/task_manager.h"
#include "flow/timer.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_refs.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"
#include "services/analytics_custom.h"
#include "services/remote_values.h"

#include <cstddef>

namespace dt {

namespace {

// Starting volume for both music and effects, used when no music volume is stored.
constexpr float defaultVolume = 0.2f;

// Switches just the Camera component, so the object holding it and its other components stay
// active. An unset reference or an object without a camera is passed over.
void setCameraEnabled(const Ref<SceneObject>& holder, bool enabled)
{
    if (SceneObject* o = holder.get())
        if (Camera* camera = o->get<Camera>())
            camera->setEnabled(enabled);
}

int savedMode(const PreferenceStore& saved) { return saved.getInt(key::Mode); }
int currentLevel(const PreferenceStore& saved) { return saved.getInt(key::CurrentLevel); }

// Ad requests come last and are never waited for.
void askForInterstitial()
{
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowInterstitial();
}

} // namespace

void GameController::bindOperations(OperationTable& t)
{
    t.add("StartDialogue", &GameController::StartDialogue);
    t.add("IncomingcallPanelOn", &GameController::IncomingcallPanelOn);
    t.add("IncomingCallAccept", &GameController::IncomingCallAccept);
    t.add("IncomingCallReject", &GameController::IncomingCallReject);
    t.add("LevelObjective", &GameController::LevelObjective);
    t.add("CrossButtonOfObjectivePanel", &GameController::CrossButtonOfObjectivePanel);
    t.add("TargetCamDisable", &GameController::TargetCamDisable);
    t.add("Scess", &GameController::Scess);
    t.add("CompletePanelDelay", &GameController::CompletePanelDelay);
    t.add("ScessDelay", &GameController::ScessDelay);
    t.add("GameEnded", &GameController::GameEnded);
    t.add("GameFailed", &GameController::GameFailed);
    t.add("LevelFailedPanel", &GameController::LevelFailedPanel);
    t.add("LevelFailed", &GameController::LevelFailed);
    t.add("TimeRanOut", &GameController::TimeRanOut);
    t.add("OnClickNext", &GameController::OnClickNext);
    t.add("NextLevelStart", &GameController::NextLevelStart);
    t.add("PauseButton", &GameController::PauseButton);
    t.add("ResumeButton", &GameController::ResumeButton);
    t.add("GoToMenu", &GameController::GoToMenu);
    t.add("MenuSceneDelay", &GameController::MenuSceneDelay);
    t.add("RestartButton", &GameController::RestartButton);
    t.add("StartnewGame", &GameController::StartnewGame);
    t.add("GamePlaySceneDelay", &GameController::GamePlaySceneDelay);
    t.add("SoundOn_Off", &GameController::SoundOn_Off);
    t.add("FreeRewardLive", &GameController::FreeRewardLive);
    t.add("TimeScaleValue", &GameController::TimeScaleValue);
    t.add("GameQualityChanged", &GameController::GameQualityChanged);
    t.add("MusicSliderValueChange", &GameController::MusicSliderValueChange);
    t.add("SoundSliderValueChange", &GameController::SoundSliderValueChange);
}

void GameController::onCreate()
{
    Instance = this;
    PlayerActive();
}

bool GameController::PlayerHeld()
{
    if (DialogueManager::isActive)
        return true;
    auto shown = [](const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); };
    const GameController* c = Instance.get();
    if (c && (shown(c->IncomingCallPanel) || shown(c->objectivePanel)))
        return true;
    // From the win on, a result panel covers the screen and the controls.
    if (c && (c->won_ || shown(c->Gameendpanel) || shown(c->CompletePanel) || shown(c->FailPanel)))
        return true;
    const TaskManager* tracker = TaskManager::Instance.get();
    return tracker && shown(tracker->TargetCamera);
}

bool GameController::LevelInPlay()
{
    const GameController* c = Instance.get();
    if (!c || savedMode(c->prefs()) != mode::mission)
        return true;
    const int level = currentLevel(c->prefs());
    const bool shown = level >= 0 && static_cast<std::size_t>(level) < c->levels.size() &&
                       c->levels[static_cast<std::size_t>(level)] &&
                       c->levels[static_cast<std::size_t>(level)]->activeInHierarchy();
    return shown && !c->won_;
}

void GameController::PlayerActive() { showOnly(players, prefs().getInt(key::SelectedPlayer), false); }

void GameController::onStart()
{
    setActive(Environment, true);
    LevelCompleted = false;
    Levelfailed = false;

    int quality = prefs().getInt(key::Quality);
    if (quality >= 1 && quality <= 3)
        app().setQualityLevel(quality - 1);

    if (prefs().getFloat(key::Music) == 0.0f) {
        prefs().setFloat(key::Music, defaultVolume);
        prefs().setFloat(key::Sound, defaultVolume);
    }
    // The sliders only mirror the stored volumes here; nothing is written back.
    if (Slider* slider = MusicSlider.get())
        slider->setValueWithoutNotify(prefs().getFloat(key::Music));
    if (Slider* slider = SoundSlider.get())
        slider->setValueWithoutNotify(prefs().getFloat(key::Sound));
    setVolume(GameMusic, prefs().getFloat(key::Music));
    setSfxVolume(prefs().getFloat(key::Sound));

    Timer::timerIsRunning = false;
    gameClock().setTimeScale(1.0f);
    if (savedMode(prefs()) == mode::mission)
        invoke("IncomingcallPanelOn", 3.0f);
    if (analytics_custom* analytics = analytics_custom::instance.get())
        analytics->Progression_Start(currentLevel(prefs()));
}

void GameController::onFrame() { refreshHud(); }

void GameController::refreshHud()
{
    std::string coins = std::to_string(prefs().getInt(key::Coin));
    setText(displayScore, coins);
    setText(BikescoreText, coins);
    setText(CarScoreText, coins);
    // Nothing in the game raises the player's level, so a store that holds
    // none shows none rather than a bare "0" nobody can explain.
    const int playerLevel = prefs().getInt(key::PlayerLevel);
    std::string level = playerLevel > 0 ? std::to_string(playerLevel) : "";
    setText(LevelText, level);
    setText(BikeLeveltext, level);
    setText(CarLevelText, level);
}

// Reaches just the sources listed in SoundSfx. A pickup source such as CashPickUp follows the
// slider only if the scene lists it there too.
void GameController::setSfxVolume(float volume)
{
    for (const Ref<AudioSource>& source : SoundSfx)
        setVolume(source, volume);
}

void GameController::StartDialogue()
{
    // Called by name through the world, so the controller needs no knowledge of the trigger's
    // type. With no trigger set, nothing happens.
    if (Component* trigger = dialogueTrigger.get())
        world().call(*trigger, "StartDialogueFunc");
}

void GameController::IncomingcallPanelOn() { setActive(IncomingCallPanel, true); }

void GameController::IncomingCallAccept()
{
    setActive(IncomingCallPanel, false);
    LevelObjective();
}

void GameController::IncomingCallReject()
{
    setActive(IncomingCallPanel, false);
    // The phone keeps ringing until the call is taken.
    if (savedMode(prefs()) == mode::mission)
        invoke("IncomingcallPanelOn", 5.0f);
}

void GameController::LevelObjective()
{
    setActive(objectivePanel, true);
    if (savedMode(prefs()) != mode::mission)
        return;
    int level = currentLevel(prefs());
    if (level >= 0 && static_cast<std::size_t>(level) < levelObjectives.size())
        setText(LevelObjectiveText, levelObjectives[static_cast<std::size_t>(level)]);
}

void GameController::CrossButtonOfObjectivePanel()
{
    gameClock().setTimeScale(1.0f);
    Timer::timerIsRunning = true;
    setActive(objectivePanel, false);
    // Whatever was counted before the level began (passers-by knocked down
    // during the call) is not part of it.
    if (TaskManager* tracker = TaskManager::Instance.get())
        tracker->ClearCounters();
    showOnly(levels, currentLevel(prefs()), true);
    TargetCamEnable();
}

// Swaps the player's view for the target camera, hiding the player and minimap canvases meanwhile.
// The way back is scheduled even without a TaskManager, in which case TargetCamDisable returns at
// once.
void GameController::TargetCamEnable()
{
    if (TaskManager* tracker = TaskManager::Instance.get()) {
        setCameraEnabled(tracker->PlayerCamera, false);
        setActive(tracker->PlayerCanvas, false);
        setActive(tracker->MiniMapCanvas, false);
        setActive(tracker->TargetCamera, true);
    }
    invoke("TargetCamDisable", 5.0f);
}

// Undoes the four changes of TargetCamEnable one by one, so a change added there needs its
// counterpart here.
void GameController::TargetCamDisable()
{
    TaskManager* tracker = TaskManager::Instance.get();
    if (!tracker)
        return;
    setCameraEnabled(tracker->PlayerCamera, true);
    setActive(tracker->PlayerCanvas, true);
    setActive(tracker->MiniMapCanvas, true);
    setActive(tracker->TargetCamera, false);
}

void GameController::Scess()
{
    // A car's volumes and the player's sensors can all meet one finish point:
    // the level is won, and paid, once.
    if (won_)
        return;
    won_ = true;
    // A countdown left running would fail the level under its completion panel.
    Timer::timerIsRunning = false;
    setActive(Gameendpanel, false);
    invoke("CompletePanelDelay", 1.0f);
}

void GameController::CompletePanelDelay()
{
    gameClock().setTimeScale(1.0f);
    // The completion view reads the flag the moment its panel becomes active.
    LevelCompleted = true;
    setActive(CompletePanel, true);
    releaseHeldControls();
    askForInterstitial();
}

void GameController::ScessDelay()
{
    gameClock().setTimeScale(1.0f);
    LevelCompleted = true;
    scenes().load(scene::reload);
}

void GameController::GameEnded()
{
    // Zero alpha hides the controls but leaves their object active; CompletePanelDelay still goes
    // through that object later to release what is held.
    if (CanvasGroup* controls = PlayerControls.get())
        controls->setAlpha(0.0f);
    setActive(Gameendpanel, true);
    invoke("Scess", 3.0f);
}

void GameController::GameFailed()
{
    Timer::timerIsRunning = false;
    setText(failReasonText, "You went down.");
    invoke("LevelFailedPanel", 1.0f);
}

void GameController::TimeRanOut()
{
    Timer::timerIsRunning = false;
    setText(failReasonText, "Time has run out!");
    LevelFailedPanel();
}

void GameController::LevelFailedPanel()
{
    // Open-world failures show the panel but earn nothing.
    if (savedMode(prefs()) == mode::mission)
        Levelfailed = true;
    setActive(FailPanel, true);
    releaseHeldControls();
    askForInterstitial();
}

// A finger held on fire when a result panel covers the controls never lifts
// off the button, so the gun would go on firing behind the panel.
void GameController::releaseHeldControls()
{
    // Starts at the root of the controls and covers the whole tree below it, so a newly added
    // button is included once it binds "Release".
    if (CanvasGroup* controls = PlayerControls.get())
        releaseHeldUnder(controls->object());
}

void GameController::LevelFailed()
{
    gameClock().setTimeScale(1.0f);
    scenes().load(scene::reload);
}

void GameController::OnClickNext()
{
    gameClock().setTimeScale(1.0f);
    LevelCompleted = false;
    Levelfailed = false;
    setActive(LoadingPanel, true);
    setActive(CompletePanel, false);
    int level = currentLevel(prefs());
    if (level >= 0 && static_cast<std::size_t>(level) < levels.size())
        setActive(levels[static_cast<std::size_t>(level)], false);
    invoke("NextLevelStart", 6.0f);
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowDirectInterstitialOnly();
}

void GameController::NextLevelStart()
{
    int level = currentLevel(prefs()) + 1;
    prefs().setInt(key::CurrentLevel, level);
    won_ = false;
    for (const Binding& reset : levelReset)
        if (reset.target)
            world().call(reset);
    setActive(LoadingPanel, false);
    // Level 1 follows straight on from level 0, without a call.
    if (!missionLevel(level).briefingCall) {
        invoke("LevelObjective", 2.0f);
        return;
    }
    if (level == lastLevel)
        setActive(PlayerBrifecase, false);
    invoke("IncomingcallPanelOn", 5.0f);
}

void GameController::PauseButton()
{
    gameClock().setTimeScale(0.0f);
    setActive(pausePanel, true);
    // Only the source is silenced. The stored volume is left untouched, which is what lets
    // ResumeButton bring it back.
    setVolume(GameMusic, 0.0f);
    askForInterstitial();
}

bool GameController::inPlay() const
{
    auto shown = [](const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); };
    return gameClock().timeScale() > 0.0f && !shown(pausePanel) && !shown(CompletePanel) && !shown(FailPanel) &&
           !shown(LoadingPanel) && !shown(Gameendpanel);
}

void GameController::onApplicationPause(bool paused)
{
    if (!paused || !inPlay())
        return;
    gameClock().setTimeScale(0.0f);
    setActive(pausePanel, true);
    setVolume(GameMusic, 0.0f);
    releaseHeldControls();
}

void GameController::ResumeButton()
{
    gameClock().setTimeScale(1.0f);
    setActive(pausePanel, false);
    float music = prefs().getFloat(key::Music);
    // A stored volume of 0 needs no call, since PauseButton has already set the music to 0.
    if (music > 0.0f)
        setVolume(GameMusic, music);
}

void GameController::GoToMenu()
{
    gameClock().setTimeScale(1.0f);
    if (currentLevel(prefs()) == lastLevel)
        prefs().setInt(key::CurrentLevel, 0);
    setActive(LoadingPanel, true);
    invoke("MenuSceneDelay", 6.0f);
    askForInterstitial();
}

void GameController::MenuSceneDelay() { scenes().load(scene::mainMenu); }

// Keeps the stored level, so the same one is played again after the reload; StartnewGame is the
// variant that goes back to level 0.
void GameController::RestartButton()
{
    gameClock().setTimeScale(1.0f);
    setActive(LoadingPanel, true);
    invoke("GamePlaySceneDelay", 6.0f);
    askForInterstitial();
}

void GameController::StartnewGame()
{
    gameClock().setTimeScale(1.0f);
    setActive(LoadingPanel, true);
    if (savedMode(prefs()) == mode::mission)
        prefs().setInt(key::CurrentLevel, 0);
    invoke("GamePlaySceneDelay", 5.0f);
    askForInterstitial();
}

void GameController::GamePlaySceneDelay()
{
    int m = savedMode(prefs());
    if (m == mode::openWorld || m == mode::mission)
        scenes().load(scene::gameplay);
}

// Flips between 1, playing, and 2, stopped. Any other stored value, such as an unset 0, changes
// nothing. The new state is saved even when no music source is set.
void GameController::SoundOn_Off()
{
    AudioSource* music = GameMusic.get();
    int state = prefs().getInt(key::GPSound);
    if (state == 2) {
        if (music)
            music->play();
        prefs().setInt(key::GPSound, 1);
    } else if (state == 1) {
        if (music)
            music->stop();
        prefs().setInt(key::GPSound, 2);
    }
}

void GameController::FreeRewardLive() { prefs().setInt(key::RewardedAdsID, 1); }

void GameController::TimeScaleValue(float scale) { gameClock().setTimeScale(scale); }

// Setting 2 selects engine level 1, ticks the checker at index 1 and is stored as 2, which onStart
// maps back the same way. Values outside 1 to 3 are dropped before anything changes.
void GameController::GameQualityChanged(int quality)
{
    if (quality < 1 || quality > 3)
        return;
    app().setQualityLevel(quality - 1);
    showOnly(QualityCheckers, quality - 1, true);
    prefs().setInt(key::Quality, quality);
}

void GameController::MusicSliderValueChange()
{
    Slider* slider = MusicSlider.get();
    if (!slider)
        return;
    // Stored first and then read back, so what is heard is what the next start will load.
    prefs().setFloat(key::Music, slider->value());
    setVolume(GameMusic, prefs().getFloat(key::Music));
}

void GameController::SoundSliderValueChange()
{
    Slider* slider = SoundSlider.get();
    if (!slider)
        return;
    prefs().setFloat(key::Sound, slider->value());
    setSfxVolume(prefs().getFloat(key::Sound));
}

} // namespace dt
