#include "flow_fixture.h"

#include "flow/timer.h"

namespace dt::test {
namespace {

// Notes the result flags at the moment its panel becomes active.
class FlagProbe : public Component {
public:
    std::vector<bool> completed;
    std::vector<bool> failed;

protected:
    void onEnable() override
    {
        completed.push_back(GameController::LevelCompleted);
        failed.push_back(GameController::Levelfailed);
    }
};

// Stands in for a control held down (the fire button): records being let go.
class HeldStub : public Component {
public:
    static void bindOperations(OperationTable& t) { t.add("Release", &HeldStub::Release); }
    // The journal belongs to the test and must be set before this runs, because the pointer starts
    // out null.
    void Release() { journal->push_back(object().name()); }
    std::vector<std::string>* journal = nullptr;
};

// The controller cannot know this type, so counting a start here shows that it reaches its trigger
// through the operation name.
class DialogueStub : public Component {
public:
    static void bindOperations(OperationTable& t) { t.add("StartDialogueFunc", &DialogueStub::StartDialogueFunc); }
    void StartDialogueFunc() { ++started; }
    int started = 0;
};

class GameControllerTest : public FlowTest {
protected:
    // Preferences a test sets before this are what the level starts from.
    void start()
    {
        installAdRouter();
        scene = buildGameplay();
        frame();
    }
    GameController& controller() { return *scene.controller; }
    float timeScale() { return engine.clock().timeScale(); }
    static std::vector<bool> shown(const std::vector<SceneObject*>& objects)
    {
        std::vector<bool> out;
        for (SceneObject* o : objects)
            out.push_back(o->activeSelf());
        return out;
    }
    // Builds the expected visibility list: onlyAt(3, 1) gives false, true, false. An index below 0
    // or past the end gives a list with no true in it, which tests use for "nothing shown".
    static std::vector<bool> onlyAt(std::size_t size, int index)
    {
        std::vector<bool> out(size, false);
        if (index >= 0 && static_cast<std::size_t>(index) < size)
            out[static_cast<std::size_t>(index)] = true;
        return out;
    }

    GameplayScene scene;
};

TEST_F(GameControllerTest, CreationShowsTheSelectedCharacter)
{
    store.setInt("SelectedPlayer", 1);
    start();
    EXPECT_EQ(GameController::Instance.get(), &controller());
    EXPECT_EQ(shown(scene.players), onlyAt(playerCount, 1));
}

TEST_F(GameControllerTest, ShowingACharacterTouchesNoOther)
{
    start();
    struct Case {
        int selected;
        std::vector<bool> players;
    };
    const Case cases[] = {
        {0, {true, false, false}},
        {2, {false, false, true}},
        {3, {false, false, false}},
        {-1, {false, false, false}},
    };
    // Each round hides the players first, because PlayerActive() switches one on and leaves the
    // rest as they were.
    for (const Case& c : cases) {
        for (SceneObject* player : scene.players)
            player->setActive(false);
        store.setInt("SelectedPlayer", c.selected);
        controller().PlayerActive();
        EXPECT_EQ(shown(scene.players), c.players) << "selected " << c.selected;
    }
    // Player 0 stays visible when player 2 is selected, which gives true, false, true.
    scene.players[0]->setActive(true);
    store.setInt("SelectedPlayer", 2);
    controller().PlayerActive();
    EXPECT_EQ(shown(scene.players), (std::vector<bool>{true, false, true}));
}

// levelBefore is set ahead of the start. Where the saved value is out of range, levelAfter equals
// it, because the quality must then stay as it was.
struct QualityCase {
    const char* label;
    int saved;
    int levelBefore;
    int levelAfter;
};

class GameControllerQualityTest : public GameControllerTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(GameControllerQualityTest, LevelStartAppliesTheSavedQuality)
{
    engine.application().setQualityLevel(GetParam().levelBefore);
    store.setInt("Quality", GetParam().saved);
    start();
    EXPECT_EQ(engine.application().qualityLevel(), GetParam().levelAfter);
}

// Saved values 1 to 3 map to engine levels 0 to 2, one less each; 0, 4 and -1 change nothing.
INSTANTIATE_TEST_SUITE_P(Settings, GameControllerQualityTest,
                         ::testing::Values(QualityCase{"Low", 1, 2, 0}, QualityCase{"Medium", 2, 0, 1},
                                           QualityCase{"High", 3, 0, 2}, QualityCase{"NotChosen", 0, 2, 2},
                                           QualityCase{"TooHigh", 4, 0, 0}, QualityCase{"Negative", -1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

struct AudioCase {
    const char* label;
    float music, sound;
    float musicAfter, soundAfter;
};

class GameControllerAudioTest : public GameControllerTest, public ::testing::WithParamInterface<AudioCase> {};

// The level start has to bring three places into line: the stored value, the slider and the audio
// sources.
TEST_P(GameControllerAudioTest, LevelStartAppliesTheSavedVolumes)
{
    const AudioCase& c = GetParam();
    store.setFloat("Music", c.music);
    store.setFloat("Sound", c.sound);
    start();
    EXPECT_FLOAT_EQ(store.getFloat("Music"), c.musicAfter);
    EXPECT_FLOAT_EQ(store.getFloat("Sound"), c.soundAfter);
    EXPECT_FLOAT_EQ(scene.musicSlider->value(), c.musicAfter);
    EXPECT_FLOAT_EQ(scene.soundSlider->value(), c.soundAfter);
    EXPECT_FLOAT_EQ(scene.music->volume(), c.musicAfter);
    for (AudioSource* sfx : scene.sfx)
        EXPECT_FLOAT_EQ(sfx->volume(), c.soundAfter);
}

INSTANTIATE_TEST_SUITE_P(Volumes, GameControllerAudioTest,
                         ::testing::Values(AudioCase{"SilentMusicRestoresDefaults", 0.0f, 0.7f, 0.2f, 0.2f},
                                           AudioCase{"SavedVolumesKept", 0.5f, 0.3f, 0.5f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ModeCase {
    const char* label;
    int mode;
    bool rings;
};

class GameControllerModeTest : public GameControllerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameControllerModeTest, LevelStartResetsPlayAndRingsOnlyInMissionMode)
{
    // Has to come before start(), because the progression record checked below is made during the
    // level start.
    analytics_custom& analytics = startAnalytics();
    // The flags, the timer and the clock get values the level start must undo, so the checks below
    // cannot pass by default.
    GameController::LevelCompleted = true;
    GameController::Levelfailed = true;
    Timer::timerIsRunning = true;
    engine.clock().setTimeScale(0.5f);
    store.setInt("Mode", GetParam().mode);
    store.setInt("CurrentLevel", 7);
    start();

    EXPECT_TRUE(scene.environment->activeSelf());
    EXPECT_FALSE(GameController::LevelCompleted);
    EXPECT_FALSE(GameController::Levelfailed);
    EXPECT_FALSE(Timer::timerIsRunning);
    EXPECT_EQ(timeScale(), 1.0f);
    auto starts = progressions(analytics, analytics::ProgressionStatus::Start);
    // An assertion, not an expectation: the next line reads element 0 and needs it to exist.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].name.find("7"), std::string::npos);

    // The first ring is due 3 s after the start, so 2.9 s is still quiet and 3.1 s rings, in mode
    // 2 alone.
    advance(2.9f);
    EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
    advance(0.2f);
    EXPECT_EQ(scene.incomingCallPanel->activeSelf(), GetParam().rings);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameControllerModeTest,
                         ::testing::Values(ModeCase{"NotChosen", 0, false}, ModeCase{"OpenWorld", 1, false},
                                           ModeCase{"Mission", 2, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameControllerTest, HudShowsCoinsAndPlayerLevelEveryFrame)
{
    store.setInt("Coin", 1234);
    store.setInt("PlayerLevel", 5);
    start();
    for (Text* t : scene.coinTexts)
        EXPECT_EQ(t->text, "1234");
    for (Text* t : scene.levelTexts)
        EXPECT_EQ(t->text, "5");
    store.setInt("Coin", 1244);
    // One frame is enough for a changed preference to reach the texts; no operation has to be
    // called.
    frame();
    for (Text* t : scene.coinTexts)
        EXPECT_EQ(t->text, "1244");
}

// Nothing writes the player's level: the HUD then shows no stray "0".
TEST_F(GameControllerTest, HudShowsNoPlayerLevelWhileTheStoreHoldsNone)
{
    start();
    for (Text* t : scene.levelTexts)
        EXPECT_EQ(t->text, "");
    store.setInt("PlayerLevel", 2);
    frame();
    for (Text* t : scene.levelTexts)
        EXPECT_EQ(t->text, "2");
}

TEST_F(GameControllerTest, RejectedCallRingsAgainEveryFiveSecondsUntilAccepted)
{
    store.setInt("Mode", 2);
    store.setInt("CurrentLevel", 4);
    start();
    // Just past the first ring at 3 s, so the loop starts with the call panel open.
    advance(3.05f);
    ASSERT_TRUE(scene.incomingCallPanel->activeSelf());
    // Each round waits 4.9 s and then 0.2 s, which passes the 5 s pause between a rejection and
    // the next ring. Three rounds show that rejecting does not wear the ringing out.
    for (int ring = 0; ring < 3; ++ring) {
        ASSERT_TRUE(world.call(controller(), "IncomingCallReject"));
        EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
        advance(4.9f);
        EXPECT_FALSE(scene.incomingCallPanel->activeSelf()) << "ring " << ring;
        advance(0.2f);
        EXPECT_TRUE(scene.incomingCallPanel->activeSelf()) << "ring " << ring;
    }
    ASSERT_TRUE(world.call(controller(), "IncomingCallAccept"));
    EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
    EXPECT_TRUE(scene.objectivePanel->activeSelf());
    EXPECT_EQ(scene.objectiveText->text, objectiveOf(4));
    // Twice the pause between rings, so a ring left over after accepting would show up here.
    advance(10.0f);
    EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
}

TEST_F(GameControllerTest, RejectingOutsideMissionModeEndsTheRinging)
{
    store.setInt("Mode", 1);
    start();
    // The panel is opened directly because mode 1 does not ring by itself.
    controller().IncomingcallPanelOn();
    controller().IncomingCallReject();
    advance(10.0f);
    EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
}

TEST_F(GameControllerTest, ObjectiveTextFollowsTheLevelInMissionMode)
{
    start();
    struct Case {
        int level;
        int mode;
        std::string text;
    };
    // Levels 0 and 14 are the ends of the list, and 15 and -1 lie just outside. The panel opens in
    // every case, but the text is written only in mode 2 and for a level in the list.
    const Case cases[] = {
        {0, 2, objectiveOf(0)}, {14, 2, objectiveOf(14)}, {15, 2, "unchanged"},
        {-1, 2, "unchanged"},   {5, 1, "unchanged"},
    };
    for (const Case& c : cases) {
        scene.objectivePanel->setActive(false);
        scene.objectiveText->text = "unchanged";
        store.setInt("CurrentLevel", c.level);
        store.setInt("Mode", c.mode);
        controller().LevelObjective();
        EXPECT_TRUE(scene.objectivePanel->activeSelf()) << "level " << c.level;
        EXPECT_EQ(scene.objectiveText->text, c.text) << "level " << c.level << " mode " << c.mode;
    }
}

TEST_F(GameControllerTest, ClosingTheObjectiveStartsTheLevelWithATargetPreview)
{
    store.setInt("CurrentLevel", 3);
    start();
    // A root left over from another level: closing the panel has to switch it off as well as
    // switch level 3 on.
    scene.levels[5]->setActive(true);
    scene.objectivePanel->setActive(true);
    engine.clock().setTimeScale(0.5f);
    ASSERT_TRUE(world.call(controller(), "CrossButtonOfObjectivePanel"));

    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(Timer::timerIsRunning);
    EXPECT_FALSE(scene.objectivePanel->activeSelf());
    EXPECT_EQ(shown(scene.levels), onlyAt(levelCount, 3));
    Camera* camera = scene.playerCamera->get<Camera>();
    EXPECT_FALSE(camera->enabled());
    EXPECT_TRUE(scene.playerCamera->activeSelf()) << "only the camera component is switched off";
    EXPECT_FALSE(scene.playerCanvas->activeSelf());
    EXPECT_FALSE(scene.miniMapCanvas->activeSelf());
    EXPECT_TRUE(scene.targetCamera->activeSelf());

    // The preview lasts 5 s. At 4.9 s the target camera is still on, and at 5.1 s the player's
    // camera and both canvases are back.
    advance(4.9f);
    EXPECT_TRUE(scene.targetCamera->activeSelf());
    advance(0.2f);
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(scene.playerCanvas->activeSelf());
    EXPECT_TRUE(scene.miniMapCanvas->activeSelf());
    EXPECT_FALSE(scene.targetCamera->activeSelf());
}

TEST_F(GameControllerTest, LevelOutsideTheListActivatesNoLevelRoot)
{
    store.setInt("CurrentLevel", 20);
    start();
    // Level 0 is visible beforehand, so the check proves that the old root is hidden even when
    // there is no new one to show.
    scene.levels[0]->setActive(true);
    controller().CrossButtonOfObjectivePanel();
    EXPECT_EQ(shown(scene.levels), onlyAt(levelCount, -1));
}

TEST_F(GameControllerTest, CompletionShowsThePanelOneSecondLaterWithTheFlagAlreadySet)
{
    start();
    // Added while the panel is hidden, so its first entry comes from the controller opening the
    // panel.
    FlagProbe& probe = scene.completePanel->add<FlagProbe>();
    scene.gameEndPanel->setActive(true);
    ASSERT_TRUE(world.call(controller(), "Scess"));
    EXPECT_FALSE(scene.gameEndPanel->activeSelf());

    // A slowed clock stretches the delay; the panel step puts it back to 1.
    controller().TimeScaleValue(0.5f);
    // At half speed the 1 s delay takes 2 s of advance(): 1.9 s counts as 0.95 s and 2.1 s as 1.05
    // s.
    advance(1.9f);
    EXPECT_FALSE(scene.completePanel->activeSelf());
    // Taken after the button call and just before the panel opens, so the one extra request
    // belongs to the panel step.
    const long adsBefore = adRequests();
    advance(0.2f);
    EXPECT_TRUE(scene.completePanel->activeSelf());
    EXPECT_EQ(probe.completed, (std::vector<bool>{true}));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(adRequests(), adsBefore + 1);
}

TEST_F(GameControllerTest, EitherResultPanelLetsGoOfTheControlsHeldUnderIt)
{
    start();
    struct Case {
        const char* label;
        const char* operation;
        SceneObject* panel;
    };
    const Case cases[] = {{"completion", "Scess", scene.completePanel}, {"failure", "GameFailed", scene.failPanel}};
    std::vector<std::string> released;
    SceneObject& controls = scene.playerControls->object();
    // The extra level makes ShootBtn a grandchild of PlayerControls, so looking at direct children
    // alone would miss it. The stub called Elsewhere lies outside and must not be released.
    SceneObject& melee = world.create("MeleeControls", &controls);
    world.create("ShootBtn", &melee).add<HeldStub>().journal = &released;
    world.create("Elsewhere").add<HeldStub>().journal = &released;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both cases share the journal, so it is emptied first and each result holds the names of
        // its own case.
        released.clear();
        c.panel->setActive(false);
        ASSERT_TRUE(world.call(controller(), c.operation));
        advance(0.9f);
        EXPECT_TRUE(released.empty()) << "nothing is let go before the panel covers the controls";
        advance(0.2f);
        ASSERT_TRUE(c.panel->activeSelf());
        EXPECT_EQ(released, (std::vector<std::string>{"ShootBtn"}));
    }
}

TEST_F(GameControllerTest, LastLevelEndingFadesTheControlsThenCompletes)
{
    start();
    controller().GameEnded();
    EXPECT_EQ(scene.playerControls->alpha(), 0.0f);
    EXPECT_TRUE(scene.gameEndPanel->activeSelf());
    // The end panel stays for 3 s and the completion panel follows 1 s after it. At 3.1 s neither
    // is visible, and at 4.1 s the completion panel is.
    advance(2.9f);
    EXPECT_TRUE(scene.gameEndPanel->activeSelf());
    advance(0.2f);
    EXPECT_FALSE(scene.gameEndPanel->activeSelf());
    EXPECT_FALSE(scene.completePanel->activeSelf());
    advance(1.0f);
    EXPECT_TRUE(scene.completePanel->activeSelf());
}

TEST_F(GameControllerTest, DeathShowsTheFailurePanelAfterOneSecond)
{
    start();
    FlagProbe& probe = scene.failPanel->add<FlagProbe>();
    struct Case {
        int mode;
        bool flagged;
    };
    for (const Case& c : {Case{2, true}, Case{1, false}, Case{0, false}}) {
        scene.failPanel->setActive(false);
        // The flag is static and the mission case runs first; without this reset its true would
        // carry over into the other modes.
        GameController::Levelfailed = false;
        probe.failed.clear();
        store.setInt("Mode", c.mode);
        ASSERT_TRUE(world.call(controller(), "GameFailed"));
        advance(0.9f);
        EXPECT_FALSE(scene.failPanel->activeSelf()) << "mode " << c.mode;
        // Read 0.1 s before the panel is due, so the added request is tied to the panel and not to
        // the GameFailed call.
        const long adsBefore = adRequests();
        advance(0.2f);
        EXPECT_TRUE(scene.failPanel->activeSelf()) << "mode " << c.mode;
        EXPECT_EQ(probe.failed, (std::vector<bool>{c.flagged})) << "mode " << c.mode;
        EXPECT_EQ(adRequests(), adsBefore + 1);
    }
}

struct ReloadCase {
    const char* label;
    const char* operation;
    bool completed;
};

class GameControllerReloadTest : public GameControllerTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(GameControllerReloadTest, LoadsTheReloadSceneAtOnce)
{
    start();
    // Pausing sets the time scale to 0, so the check for 1 below shows that the operation itself
    // starts the clock again.
    controller().PauseButton();
    ASSERT_TRUE(world.call(controller(), GetParam().operation));
    EXPECT_EQ(GameController::LevelCompleted, GetParam().completed);
    EXPECT_EQ(timeScale(), 1.0f) << "the reload scene's bar must not stand still";
    EXPECT_FALSE(scene.failPanel->activeSelf());
    // The load asked for above takes effect on the next frame, so the scene number is read after
    // it.
    frame();
    EXPECT_EQ(engine.scenes().current(), 5);
}

INSTANTIATE_TEST_SUITE_P(Operations, GameControllerReloadTest,
                         ::testing::Values(ReloadCase{"ImmediateFailure", "LevelFailed", false},
                                           ReloadCase{"DelayedSuccess", "ScessDelay", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// from is the level being left. Going from 0 to 1 opens the objective without a call, and going
// from 13 to 14 hides the briefcase.
struct NextCase {
    const char* label;
    int from;
    bool objectiveWithoutCall;
    bool briefcaseHidden;
};

class GameControllerNextTest : public GameControllerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(GameControllerNextTest, NextLevelStartsSixSecondsLater)
{
    const NextCase& c = GetParam();
    start();
    // Chosen after start(), so that the ring of a mission-mode level start does not mix with the
    // times measured below.
    store.setInt("Mode", 2);
    store.setInt("CurrentLevel", c.from);
    scene.completePanel->setActive(true);
    scene.levels[static_cast<std::size_t>(c.from)]->setActive(true);
    // The completion panel may be left with the clock stopped. OnClickNext has to set the scale
    // back to 1, or its own delayed step would not come due.
    engine.clock().setTimeScale(0.0f);
    const long adsBefore = adRequests();
    ASSERT_TRUE(world.call(controller(), "OnClickNext"));

    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(scene.loadingPanel->activeSelf());
    EXPECT_FALSE(scene.completePanel->activeSelf());
    EXPECT_FALSE(scene.levels[static_cast<std::size_t>(c.from)]->activeSelf());
    EXPECT_EQ(adRequests(), adsBefore + 1);

    advance(5.9f);
    // The saved level changes with the delayed step at 6 s, not with the button press.
    EXPECT_EQ(store.getInt("CurrentLevel"), c.from);
    advance(0.2f);
    EXPECT_EQ(store.getInt("CurrentLevel"), c.from + 1);
    EXPECT_FALSE(scene.loadingPanel->activeSelf());
    EXPECT_EQ(!scene.briefcase->activeSelf(), c.briefcaseHidden);

    // The next-level step ran 0.1 s ago.
    advance(1.8f);
    EXPECT_FALSE(scene.objectivePanel->activeSelf());
    advance(0.2f);
    EXPECT_EQ(scene.objectivePanel->activeSelf(), c.objectiveWithoutCall);
    if (c.objectiveWithoutCall) {
        EXPECT_EQ(scene.objectiveText->text, objectiveOf(1));
    }
    // Brings the total to 4.9 s after the step, and the next 0.2 s to 5.1 s, on either side of the
    // ring due at 5 s.
    advance(2.8f);
    EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
    advance(0.2f);
    EXPECT_EQ(scene.incomingCallPanel->activeSelf(), !c.objectiveWithoutCall);
    // A long wait shows that the result is final: no late ring after the direct objective, and an
    // open call panel stays open.
    advance(10.0f);
    EXPECT_EQ(scene.incomingCallPanel->activeSelf(), !c.objectiveWithoutCall);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameControllerNextTest,
                         ::testing::Values(NextCase{"FirstToSecondWithoutACall", 0, true, false},
                                           NextCase{"LaterLevelsRing", 5, false, false},
                                           NextCase{"LastLevelDropsTheBriefcase", 13, false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameControllerTest, NextLevelFromOutsideTheListStillCountsOn)
{
    start();
    store.setInt("CurrentLevel", 20);
    controller().OnClickNext();
    advance(6.1f);
    // The number goes up even though no level root exists for 20 or 21; there is just nothing to
    // switch off or on.
    EXPECT_EQ(store.getInt("CurrentLevel"), 21);
    EXPECT_EQ(shown(scene.levels), onlyAt(levelCount, -1));
}

TEST_F(GameControllerTest, PauseSilencesTheMusicAndResumeRestoresTheSavedVolume)
{
    start();
    for (float music : {0.6f, 0.0f}) {
        store.setFloat("Music", music);
        // Differs from both saved values, so resuming must read the preference and cannot simply
        // put back the volume heard before the pause. A saved 0 also stays 0 here, because the 0.2
        // default belongs to the level start.
        scene.music->setVolume(0.9f);
        const long adsBefore = adRequests();
        ASSERT_TRUE(world.call(controller(), "PauseButton"));
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(scene.pausePanel->activeSelf());
        EXPECT_EQ(scene.music->volume(), 0.0f);
        EXPECT_EQ(adRequests(), adsBefore + 1);

        ASSERT_TRUE(world.call(controller(), "ResumeButton"));
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_FALSE(scene.pausePanel->activeSelf());
        EXPECT_FLOAT_EQ(scene.music->volume(), music) << "saved music " << music;
    }
}

TEST_F(GameControllerTest, HomeWhilePausedLoadsTheMenuSixSecondsLater)
{
    start();
    // Pausing first stops the clock. GoToMenu has to start it again, since the scene change waits
    // for 6 s of game time.
    controller().PauseButton();
    const long adsBefore = adRequests();
    ASSERT_TRUE(world.call(controller(), "GoToMenu"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(scene.loadingPanel->activeSelf());
    EXPECT_EQ(adRequests(), adsBefore + 1);
    advance(5.9f);
    EXPECT_NE(engine.scenes().current(), 1);
    advance(0.2f);
    EXPECT_EQ(engine.scenes().current(), 1);
}

TEST_F(GameControllerTest, GoingHomeResetsOnlyTheLastLevel)
{
    start();
    struct Case {
        int level;
        int after;
    };
    // Only 14, the last level, goes back to 0. The case with 15 shows that this is an exact match
    // and not a lower limit.
    for (const Case& c : {Case{14, 0}, Case{7, 7}, Case{0, 0}, Case{15, 15}}) {
        store.setInt("CurrentLevel", c.level);
        controller().GoToMenu();
        // Drops the delayed scene change, so the four calls do not pile up and no menu load comes
        // due.
        controller().cancelInvoke("MenuSceneDelay");
        EXPECT_EQ(store.getInt("CurrentLevel"), c.after) << "from level " << c.level;
    }
}

// levelAfter is the saved level right after the button press, before the delay has passed. loads
// says whether the gameplay scene follows.
struct ReplayCase {
    const char* label;
    const char* operation;
    int mode;
    int levelAfter;
    float delay;
    bool loads;
};

class GameControllerReplayTest : public GameControllerTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(GameControllerReplayTest, ReloadsTheGameplaySceneWhenAModeIsChosen)
{
    const ReplayCase& c = GetParam();
    start();
    store.setInt("Mode", c.mode);
    store.setInt("CurrentLevel", 6);
    engine.clock().setTimeScale(0.0f);
    const long adsBefore = adRequests();
    ASSERT_TRUE(world.call(controller(), c.operation));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(scene.loadingPanel->activeSelf());
    EXPECT_EQ(store.getInt("CurrentLevel"), c.levelAfter);
    EXPECT_EQ(adRequests(), adsBefore + 1);

    // Stops 0.1 s short of the case's own delay: 5.9 s for a restart and 4.9 s for a new game. The
    // 0.2 s that follow go past it.
    advance(c.delay - 0.1f);
    EXPECT_NE(engine.scenes().current(), 3);
    advance(0.2f);
    EXPECT_EQ(engine.scenes().current() == 3, c.loads);
    if (!c.loads) {
        EXPECT_TRUE(scene.loadingPanel->activeSelf()) << "the cover stays up";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameControllerReplayTest,
                         ::testing::Values(ReplayCase{"RestartMission", "RestartButton", 2, 6, 6.0f, true},
                                           ReplayCase{"RestartOpenWorld", "RestartButton", 1, 6, 6.0f, true},
                                           ReplayCase{"RestartNoMode", "RestartButton", 0, 6, 6.0f, false},
                                           ReplayCase{"NewGameMissionStartsAtLevel0", "StartnewGame", 2, 0, 5.0f, true},
                                           ReplayCase{"NewGameOpenWorldKeepsTheLevel", "StartnewGame", 1, 6, 5.0f,
                                                      true},
                                           ReplayCase{"NewGameNoMode", "StartnewGame", 0, 6, 5.0f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameControllerTest, MusicToggleFollowsGPSound)
{
    start();
    struct Case {
        int before;
        bool playingBefore;
        bool playingAfter;
        int after;
    };
    for (const Case& c :
         {Case{2, false, true, 1}, Case{1, true, false, 2}, Case{0, true, true, 0}, Case{3, false, false, 3}}) {
        if (c.playingBefore)
            scene.music->play();
        else
            scene.music->stop();
        store.setInt("GPSound", c.before);
        ASSERT_TRUE(world.call(controller(), "SoundOn_Off"));
        EXPECT_EQ(scene.music->isPlaying(), c.playingAfter) << "GPSound " << c.before;
        EXPECT_EQ(store.getInt("GPSound"), c.after) << "GPSound " << c.before;
    }
}

TEST_F(GameControllerTest, QualityButtonsApplySaveAndTick)
{
    start();
    struct Case {
        int quality;
        int level;
        std::vector<bool> ticks;
        int saved;
    };
    // Arguments outside 1..3 leave the previous choice in place.
    const Case cases[] = {
        {3, 2, {false, false, true}, 3}, {1, 0, {true, false, false}, 1}, {2, 1, {false, true, false}, 2},
        {0, 1, {false, true, false}, 2}, {4, 1, {false, true, false}, 2},
    };
    // The cases build on each other and must stay in this order: the last two expect the level,
    // tick and saved value left by quality 2.
    for (const Case& c : cases) {
        // A valid quality q sets engine level q - 1 and ticks entry q - 1: 3 gives level 2 and the
        // third tick.
        ASSERT_TRUE(world.call(controller(), "GameQualityChanged", c.quality));
        EXPECT_EQ(engine.application().qualityLevel(), c.level) << "quality " << c.quality;
        EXPECT_EQ(shown(scene.qualityCheckers), c.ticks) << "quality " << c.quality;
        EXPECT_EQ(store.getInt("Quality"), c.saved) << "quality " << c.quality;
    }
}

TEST_F(GameControllerTest, SlidersWriteAndApplyTheVolumes)
{
    start();
    // Connects the sliders as the scene would, with a target and an operation name. setValue()
    // then triggers the operation, so the controller is not called directly here.
    scene.musicSlider->onValueChanged.push_back({controller(), "MusicSliderValueChange", {}});
    scene.soundSlider->onValueChanged.push_back({controller(), "SoundSliderValueChange", {}});
    scene.musicSlider->setValue(0.7f);
    scene.soundSlider->setValue(0.4f);
    EXPECT_FLOAT_EQ(store.getFloat("Music"), 0.7f);
    EXPECT_FLOAT_EQ(scene.music->volume(), 0.7f);
    EXPECT_FLOAT_EQ(store.getFloat("Sound"), 0.4f);
    for (AudioSource* sfx : scene.sfx)
        EXPECT_FLOAT_EQ(sfx->volume(), 0.4f);
    EXPECT_FLOAT_EQ(store.getFloat("Music"), 0.7f) << "the sound slider leaves the music alone";
}

TEST_F(GameControllerTest, MusicSliderAtZeroComesBackAsDefaultsNextLevel)
{
    start();
    store.setFloat("Sound", 0.9f);
    // Moves the slider without telling its listeners; the operation is then called by hand and
    // reads the value from the slider.
    scene.musicSlider->setValueWithoutNotify(0.0f);
    controller().MusicSliderValueChange();
    EXPECT_EQ(store.getFloat("Music"), 0.0f);
    // Removes the controller alone; the other objects of the first scene stay in the world. The
    // next start() builds a second scene and points the scene member at it.
    world.destroy(controller().object());
    frame();
    start();
    EXPECT_FLOAT_EQ(store.getFloat("Music"), 0.2f);
    // The saved 0.9 is lost as well, because silent music makes the level start reset both
    // volumes.
    EXPECT_FLOAT_EQ(store.getFloat("Sound"), 0.2f);
}

TEST_F(GameControllerTest, FreeRewardAndTimeScaleButtons)
{
    start();
    ASSERT_TRUE(world.call(controller(), "FreeRewardLive"));
    EXPECT_EQ(store.getInt("RewardedAdsID"), 1);
    ASSERT_TRUE(world.call(controller(), "TimeScaleValue", 0.25f));
    EXPECT_EQ(timeScale(), 0.25f);
    // An int argument has to work for the float parameter too, so 2 becomes a scale of 2.0.
    ASSERT_TRUE(world.call(controller(), "TimeScaleValue", 2));
    EXPECT_EQ(timeScale(), 2.0f);
}

TEST_F(GameControllerTest, StartDialogueReachesTheTriggerWhenThereIsOne)
{
    start();
    // No trigger is assigned yet, so this first call has to pass without an exception.
    EXPECT_NO_THROW(world.call(controller(), "StartDialogue"));
    DialogueStub& trigger = world.create("DialogueTrigger").add<DialogueStub>();
    controller().dialogueTrigger = trigger;
    controller().StartDialogue();
    EXPECT_EQ(trigger.started, 1);
}

TEST_F(GameControllerTest, ButtonsAndDelayedStepsAreReachableByName)
{
    start();
    for (const char* name : {"StartDialogue",
                             "IncomingcallPanelOn",
                             "IncomingCallAccept",
                             "IncomingCallReject",
                             "LevelObjective",
                             "CrossButtonOfObjectivePanel",
                             "TargetCamDisable",
                             "Scess",
                             "CompletePanelDelay",
                             "ScessDelay",
                             "GameFailed",
                             "LevelFailedPanel",
                             "LevelFailed",
                             "OnClickNext",
                             "NextLevelStart",
                             "PauseButton",
                             "ResumeButton",
                             "GoToMenu",
                             "MenuSceneDelay",
                             "RestartButton",
                             "StartnewGame",
                             "GamePlaySceneDelay",
                             "SoundOn_Off",
                             "FreeRewardLive",
                             "TimeScaleValue",
                             "GameQualityChanged",
                             "MusicSliderValueChange",
                             "SoundSliderValueChange"})
        EXPECT_NE(controller().operations().find(name), nullptr) << name;
}

TEST_F(GameControllerTest, MissingReferencesMakeOperationsDoNothing)
{
    start();
    GameController& bare = world.create("Bare").add<GameController>();
    store.setInt("CurrentLevel", 14);
    for (const char* name : {"IncomingcallPanelOn", "IncomingCallAccept", "IncomingCallReject",
                             "CrossButtonOfObjectivePanel", "TargetCamDisable", "Scess", "CompletePanelDelay",
                             "GameEnded", "LevelFailedPanel", "OnClickNext", "NextLevelStart", "PauseButton",
                             "ResumeButton", "SoundOn_Off", "MusicSliderValueChange", "SoundSliderValueChange"})
        EXPECT_NO_THROW(world.call(bare, name)) << name;
    EXPECT_NO_THROW(bare.GameQualityChanged(2));
    EXPECT_NO_THROW(advance(7.0f));
}

} // namespace
} // namespace dt::test
