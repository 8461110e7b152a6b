#include "flow_fixture.h"

#include "flow/game_over_new.h"
#include "flow/score_counter1.h"
#include "platform/ui/button.h"

#include <array>
#include <climits>

namespace dt::test {
namespace {

// Stands in for a pedal of the car package: records being let go.
class PedalStub : public Component {
public:
    // Registers Release by name, so that code which does not know this type can still call it.
    static void bindOperations(OperationTable& t) { t.add("Release", &PedalStub::Release); }
    // Writes down the name of the object it sits on, so one journal shared by several pedals shows
    // the order of their release.
    void Release() { journal->push_back(object().name()); }
    // Borrowed from the test; must be set before Release runs.
    std::vector<std::string>* journal = nullptr;
};

// Borrowed pointers to the figures of one panel. The same index means the same figure in both
// arrays.
struct Panel {
    std::array<ScoreCounter1*, 4> counters{}; // level, time, total, doubled
    std::array<Text*, 4> texts{};

    // Returns copies of the strings, so a result can be kept and compared after later frames have
    // changed the texts. Needs a panel filled by makePanel.
    std::array<std::string, 4> shown() const
    {
        return {texts[0]->text, texts[1]->text, texts[2]->text, texts[3]->text};
    }
};

class GameOverNewTest : public FlowTest {
protected:
    void SetUp() override
    {
        scene = buildGameplay();
        frame();
        analytics = &startAnalytics();
        // One view carries both panels' figures; it runs each time it is shown.
        world.build([&] {
            SceneObject& o = hidden("ResultView");
            view = &o.add<GameOverNew>();
            // Sounds live outside the panel: children are not live yet when the view's activation runs.
            view->WinSound = world.create("WinSound").add<AudioSource>(clip());
            view->LossSound = world.create("LossSound").add<AudioSource>(clip());
            win = makePanel(
                o, "Win", {&view->Counter, &view->Counter1, &view->Counter2, &view->Counter3},
                {&view->LevelRewardText, &view->TimeRewardText, &view->TotalRewardText, &view->Double2XRewardText});
            fail = makePanel(o, "Fail",
                             {&view->FailCounter, &view->FailCounter1, &view->FailCounter2, &view->FailCounter3},
                             {&view->FailLevelRewardText, &view->FailTimeRewardText, &view->FailTotalRewardText,
                              &view->FailDouble2XRewardText});
            view->DoubleRewardBtn = world.create("DoubleRewardBtn", &o).add<Button>();
            nextBtn = &world.create("NextBtn", &o);
            restartBtn = &world.create("restartBtn", &o);
            newGameBtn = &hidden("NewgameBtn", &o);
            view->NextBtn = nextBtn;
            view->restartBtn = restartBtn;
            view->NewgameBtn = newGameBtn;
        });
    }

    // Builds four figures below the parent and wires each one twice: into the view through the
    // passed references, and into the returned Panel for the test to read. The prefix keeps names
    // apart, as in WinFigure0 and FailFigure0.
    Panel makePanel(SceneObject& parent, const std::string& prefix, std::array<Ref<ScoreCounter1>*, 4> counters,
                    std::array<Ref<Text>*, 4> texts)
    {
        Panel panel;
        for (std::size_t i = 0; i < 4; ++i) {
            SceneObject& o = world.create(prefix + "Figure" + std::to_string(i), &parent);
            Text& text = o.add<Text>();
            // Differs from both "0" and any amount, so a panel the view never touched can be told
            // from one it has reset.
            text.text = "old";
            ScoreCounter1& counter = o.add<ScoreCounter1>();
            counter.Counter = text;
            counter.tiksound = o.add<AudioSource>(clip(0.1f));
            *counters[i] = counter;
            *texts[i] = text;
            panel.counters[i] = &counter;
            panel.texts[i] = &text;
        }
        return panel;
    }

    // Switches off first, so that switching on is a real change even when the view is already
    // visible. This lets a test show it repeatedly.
    void show()
    {
        view->object().setActive(false);
        view->object().setActive(true);
    }

    // The frame on which each figure first leaves "0", counted from now.
    std::array<int, 4> countStarts(const Panel& panel, int frameCount)
    {
        // Frames are numbered from 1, so -1 is free to mean that a figure never moved.
        std::array<int, 4> starts{-1, -1, -1, -1};
        for (int f = 1; f <= frameCount; ++f) {
            frame();
            // Records just the first change of each figure. The texts must read "0" beforehand:
            // one still reading "old" would be recorded on frame 1.
            for (std::size_t i = 0; i < 4; ++i)
                if (starts[i] < 0 && panel.texts[i]->text != "0")
                    starts[i] = f;
        }
        return starts;
    }

    GameplayScene scene;
    analytics_custom* analytics = nullptr;
    GameOverNew* view = nullptr;
    Panel win;
    Panel fail;
    SceneObject* nextBtn = nullptr;
    SceneObject* restartBtn = nullptr;
    SceneObject* newGameBtn = nullptr;
};

TEST_F(GameOverNewTest, StartingMakesItTheInstance)
{
    show();
    // Instance is read after a frame, so the test does not depend on it being set within the
    // activation itself.
    frame();
    EXPECT_EQ(GameOverNew::Instance.get(), view);
}

TEST_F(GameOverNewTest, AWonMissionOpensTheNextLevelTile)
{
    struct Case {
        const char* label;
        int mode;
        int level;
        int unlockedBefore;
        bool won;
        int unlockedAfter;
    };
    // Level 5 with 5 unlocked gives 6, but replaying level 3 with 7 unlocked keeps 7. Level 14 has
    // no successor, so 14 stays. Open world and a loss leave the number alone.
    const Case cases[] = {
        {"first win", 2, 0, 0, true, 1},
        {"a middle level", 2, 5, 5, true, 6},
        {"an earlier level replayed", 2, 3, 7, true, 7},
        {"the last level", 2, 14, 14, true, 14},
        {"open world", 1, 2, 0, true, 0},
        {"a lost mission", 2, 2, 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases share one store, so each writes every input again instead of relying on what
        // the previous one left.
        store.setInt("Mode", c.mode);
        store.setInt("CurrentLevel", c.level);
        store.setInt("unlockNum", c.unlockedBefore);
        // Exactly one of the two flags is up in each case.
        GameController::LevelCompleted = c.won;
        GameController::Levelfailed = !c.won;
        show();
        EXPECT_EQ(store.getInt("unlockNum"), c.unlockedAfter);
    }
}

TEST_F(GameOverNewTest, CompletionPaysAtOnceAndReportsIt)
{
    store.setInt("Coin", 100);
    store.setInt("CurrentLevel", 6);
    GameController::LevelCompleted = true;
    show();

    EXPECT_FALSE(GameController::LevelCompleted) << "the flag is consumed";
    EXPECT_EQ(win.shown(), (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_EQ(fail.shown(), (std::array<std::string, 4>{"old", "old", "old", "old"}));
    // The rewards are drawn at random, so they are checked against ranges here, and the sums below
    // against the values actually drawn.
    EXPECT_GE(view->gainedScore, 3500);
    EXPECT_LE(view->gainedScore, 3600);
    EXPECT_GE(view->timeRewarded, 300);
    EXPECT_LE(view->timeRewarded, 400);
    // With 3550 for the level and 350 for time, the total is 3900 and the doubled figure 7800.
    // Only the 3900 is paid, taking the store from 100 to 4000.
    EXPECT_EQ(view->Totalcoins, view->gainedScore + view->timeRewarded);
    EXPECT_EQ(view->DoubleRewardV, 2 * view->Totalcoins);
    EXPECT_EQ(store.getInt("Coin"), 100 + view->Totalcoins);
    EXPECT_TRUE(view->WinSound->isPlaying());
    EXPECT_FALSE(view->LossSound->isPlaying());

    auto completes = progressions(*analytics, analytics::ProgressionStatus::Complete);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0].score, view->Totalcoins);
    // Looks for the level number anywhere in the name, which leaves the rest of its format open.
    EXPECT_NE(completes[0].name.find("6"), std::string::npos);

    // Stops just short of the 2 s wait. The coins are compared again to show that waiting adds no
    // second payment.
    advance(1.9f);
    EXPECT_EQ(win.shown(), (std::array<std::string, 4>{"0", "0", "0", "0"})) << "no figure moves for 2 s";
    EXPECT_EQ(store.getInt("Coin"), 100 + view->Totalcoins);
}

TEST_F(GameOverNewTest, CompletionFiguresCountUpOneAfterAnother)
{
    GameController::LevelCompleted = true;
    show();
    std::array<int, 4> starts = countStarts(win, 8 * 60);
    // 2 s, then 1 s, 1 s and 2 s apart; a figure leaves 0 on its first frame.
    const std::array<int, 4> due{120, 180, 240, 360};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_GE(starts[i], due[i] - 1) << "figure " << i;
        EXPECT_LE(starts[i], due[i] + 2) << "figure " << i;
    }
    EXPECT_EQ(win.shown(),
              (std::array<std::string, 4>{std::to_string(view->gainedScore), std::to_string(view->timeRewarded),
                                          std::to_string(view->Totalcoins), std::to_string(view->DoubleRewardV)}));
}

TEST_F(GameOverNewTest, FailurePaysTheTimeRewardOnly)
{
    store.setInt("Coin", 50);
    store.setInt("CurrentLevel", 3);
    GameController::Levelfailed = true;
    show();

    EXPECT_FALSE(GameController::Levelfailed);
    EXPECT_EQ(fail.shown(), (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_EQ(win.shown(), (std::array<std::string, 4>{"old", "old", "old", "old"}));
    EXPECT_EQ(view->gainedScore, 0);
    EXPECT_GE(view->Totalcoins, 300);
    EXPECT_LE(view->Totalcoins, 400);
    EXPECT_EQ(view->Totalcoins, view->timeRewarded);
    EXPECT_EQ(view->DoubleRewardV, 2 * view->Totalcoins);
    EXPECT_EQ(store.getInt("Coin"), 50 + view->Totalcoins);
    EXPECT_TRUE(view->LossSound->isPlaying());

    auto fails = progressions(*analytics, analytics::ProgressionStatus::Fail);
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0].score, view->Totalcoins);
    EXPECT_NE(fails[0].name.find("3"), std::string::npos);

    // The level figure counts up to 0, so the time figure is the first to move.
    std::array<int, 4> starts = countStarts(fail, 8 * 60);
    EXPECT_EQ(starts[0], -1);
    const std::array<int, 3> due{180, 240, 360};
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_GE(starts[i], due[i - 1] - 1) << "figure " << i;
        EXPECT_LE(starts[i], due[i - 1] + 2) << "figure " << i;
    }
    EXPECT_EQ(fail.shown(),
              (std::array<std::string, 4>{"0", std::to_string(view->timeRewarded), std::to_string(view->Totalcoins),
                                          std::to_string(view->DoubleRewardV)}));
}

TEST_F(GameOverNewTest, RewardRangesIncludeBothEnds)
{
    show();
    // Enough draws that each end of a range of about a hundred values turns up.
    int levelMin = INT_MAX, levelMax = INT_MIN, timeMin = INT_MAX, timeMax = INT_MIN;
    int failMin = INT_MAX, failMax = INT_MIN;
    // If the draws are even over 101 values, 2000 of them miss a given end about twice in a
    // billion runs.
    for (int i = 0; i < 2000; ++i) {
        view->Scess();
        // The win's values have to be read before LevelFailed() runs, because it draws
        // timeRewarded anew.
        levelMin = std::min(levelMin, view->gainedScore);
        levelMax = std::max(levelMax, view->gainedScore);
        timeMin = std::min(timeMin, view->timeRewarded);
        timeMax = std::max(timeMax, view->timeRewarded);
        view->LevelFailed();
        // On a loss the total is the time reward alone, so its range is 300 to 400.
        failMin = std::min(failMin, view->Totalcoins);
        failMax = std::max(failMax, view->Totalcoins);
    }
    EXPECT_EQ(levelMin, 3500);
    EXPECT_EQ(levelMax, 3600);
    EXPECT_EQ(timeMin, 300);
    EXPECT_EQ(timeMax, 400);
    EXPECT_EQ(failMin, 300);
    EXPECT_EQ(failMax, 400);
}

TEST_F(GameOverNewTest, EachResultIsPaidOnce)
{
    GameController::LevelCompleted = true;
    show();
    const int paid = store.getInt("Coin");
    // Long enough for all four figures to finish, so the copy taken next holds final amounts.
    advance(8.0f);
    const auto figures = win.shown();

    show();
    // Goes past the 2 s wait, so a count-up wrongly begun by the second activation would show.
    advance(3.0f);
    EXPECT_EQ(store.getInt("Coin"), paid);
    EXPECT_EQ(win.shown(), figures) << "with no flag the view keeps its figures";
    EXPECT_EQ(progressions(*analytics, analytics::ProgressionStatus::Complete).size(), 1u);
}

TEST_F(GameOverNewTest, NoFlagPaysNothing)
{
    store.setInt("Coin", 70);
    show();
    // Longer than the 2 s before a first figure would move, so a late change would be caught too.
    advance(3.0f);
    EXPECT_EQ(store.getInt("Coin"), 70);
    EXPECT_EQ(win.shown(), (std::array<std::string, 4>{"old", "old", "old", "old"}));
    EXPECT_EQ(fail.shown(), (std::array<std::string, 4>{"old", "old", "old", "old"}));
    EXPECT_TRUE(progressions(*analytics, analytics::ProgressionStatus::Complete).empty());
    EXPECT_TRUE(progressions(*analytics, analytics::ProgressionStatus::Fail).empty());
}

TEST_F(GameOverNewTest, LastLevelOffersANewGameInsteadOfNextAndRestart)
{
    struct Case {
        int level;
        bool next, restart, newGame;
    };
    // The two levels on either side of the boundary: 13 still has a next level, 14 is the last.
    for (const Case& c : {Case{13, true, true, false}, Case{14, false, false, true}}) {
        // Resets the buttons to the state before a result, so neither case inherits what the other
        // switched.
        nextBtn->setActive(true);
        restartBtn->setActive(true);
        newGameBtn->setActive(false);
        store.setInt("CurrentLevel", c.level);
        GameController::LevelCompleted = true;
        show();
        EXPECT_EQ(nextBtn->activeSelf(), c.next) << "level " << c.level;
        EXPECT_EQ(restartBtn->activeSelf(), c.restart) << "level " << c.level;
        EXPECT_EQ(newGameBtn->activeSelf(), c.newGame) << "level " << c.level;
    }
}

TEST_F(GameOverNewTest, CompletionLetsGoOfBrakeThenThrottle)
{
    std::vector<std::string> released;
    // The stubs are added in the opposite order to the one expected, so the journal cannot match
    // merely by following the order of creation.
    for (SceneObject* pedal : {scene.carRaceBtn, scene.carBreakBtn})
        pedal->add<PedalStub>().journal = &released;
    GameController::LevelCompleted = true;
    show();
    EXPECT_EQ(released, (std::vector<std::string>{"CarBreakBtn", "CarRaceBtn"}));
}

TEST_F(GameOverNewTest, PedalsWithoutAReleaseAreLeftAlone)
{
    // Gives the pedal a component that has no Release operation, so the call by name finds nothing
    // to run.
    scene.carRaceBtn->add<Text>();
    GameController::LevelCompleted = true;
    EXPECT_NO_THROW(show());
    // A total above zero shows that the completion still worked out its reward.
    EXPECT_GT(view->Totalcoins, 0);
}

TEST_F(GameOverNewTest, DoubleRewardMarksThePendingVideoAndAsksForIt)
{
    view->DoubleReward();
    EXPECT_EQ(store.getInt("2XReward"), 1);
    EXPECT_EQ(adRequests(), 0) << "no ad router in this build";

    // Clears the mark, so the 1 read below must come from the second call.
    store.setInt("2XReward", 0);
    installAdRouter();
    // Called by name this time, which also proves that the operation is registered. A count of 1
    // afterwards means the earlier call without a router left no request behind.
    EXPECT_TRUE(world.call(*view, "DoubleReward"));
    EXPECT_EQ(store.getInt("2XReward"), 1);
    EXPECT_EQ(adRequests(), 1);
}

struct ModeCase {
    const char* label;
    int mode;
    bool paid;
};

// Inherits the whole fixture, so each mode gets a freshly built scene and view.
class GameOverNewFailureTest : public GameOverNewTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameOverNewFailureTest, DeathShowsTheFailurePanelPayingOnlyInMissionMode)
{
    // The view sits on the controller's failure panel.
    scene.controller->FailPanel = view->object();
    store.setInt("Mode", GetParam().mode);
    store.setInt("Coin", 10);
    scene.controller->GameFailed();
    // Gives the controller time to open the panel; the assertion after it stops the test if the
    // view never appeared, as the payment would then mean nothing.
    advance(1.1f);
    ASSERT_TRUE(view->object().activeSelf());
    // Compares two truth values, so one line covers both modes: more than 10 coins in a mission,
    // still 10 in open world.
    EXPECT_EQ(store.getInt("Coin") > 10, GetParam().paid);
    EXPECT_FALSE(GameController::Levelfailed);
}

// The label becomes the end of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, GameOverNewFailureTest,
                         ::testing::Values(ModeCase{"Mission", 2, true}, ModeCase{"OpenWorld", 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameOverNewTest, ControllerCompletionReachesTheViewWithItsFlagSet)
{
    scene.controller->CompletePanel = view->object();
    store.setInt("Coin", 0);
    scene.controller->Scess();
    // 0.9 s and then 1.1 s bracket the controller's delay: nothing is paid before the panel opens.
    advance(0.9f);
    EXPECT_EQ(store.getInt("Coin"), 0);
    advance(0.2f);
    EXPECT_TRUE(view->object().activeSelf());
    // The bounds are the sums of both ranges: 3500 + 300 and 3600 + 400. Reaching them shows the
    // flag was still up when the view was activated.
    EXPECT_GE(store.getInt("Coin"), 3800);
    EXPECT_LE(store.getInt("Coin"), 4000);
    EXPECT_FALSE(GameController::LevelCompleted);
}

} // namespace
} // namespace dt::test
