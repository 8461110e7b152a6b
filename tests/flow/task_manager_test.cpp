#include "flow_fixture.h"

#include <array>

namespace dt::test {
namespace {

// What a met rule leads to: a delayed completion call on the controller, a move to the next task
// marker while the level goes on, or the end panel with a delayed call of its own.
enum class Outcome { Completed, NextTask, GameEnded };

// One rule: when the counter reaches target while the saved level equals level, outcome follows.
// The counter is a pointer, so one test body can write and read back whichever static the row
// names.
struct RuleCase {
    const char* label;
    RunStatic<int>* counter;
    int target;
    int level;
    Outcome outcome;
};

// The same counter and target can appear under two levels, as four gangsters do at 7 and 10, with
// different outcomes. Level 6 must stay out of this table, because
// TargetMetAtAnotherLevelDoesNothing uses it as the level without a rule.
const RuleCase ruleCases[] = {
    {"Gangsters1AtLevel1", &TaskManager::KillGangsterCount, 1, 1, Outcome::Completed},
    {"Civilians2AtLevel2", &TaskManager::KillCivilianCount, 2, 2, Outcome::Completed},
    {"Gangsters3AtLevel3", &TaskManager::KillGangsterCount, 3, 3, Outcome::Completed},
    {"Cars3AtLevel4", &TaskManager::DestroyCarsCount, 3, 4, Outcome::Completed},
    {"Police2AtLevel5", &TaskManager::KillPoliceCount, 2, 5, Outcome::Completed},
    {"Gangsters4AtLevel7", &TaskManager::KillGangsterCount, 4, 7, Outcome::Completed},
    {"Police4AtLevel8", &TaskManager::KillPoliceCount, 4, 8, Outcome::Completed},
    {"Gangsters4AtLevel10", &TaskManager::KillGangsterCount, 4, 10, Outcome::NextTask},
    {"Civilians4AtLevel11", &TaskManager::KillCivilianCount, 4, 11, Outcome::Completed},
    {"Gangsters3AtLevel14", &TaskManager::KillGangsterCount, 3, 14, Outcome::GameEnded},
};

// The order is fixed: the HUD test writes counts[i] into entry i, and its expected texts depend on
// which counter comes later.
const std::array<RunStatic<int>*, 5> allCounters{
    &TaskManager::KillGangsterCount, &TaskManager::KillCivilianCount, &TaskManager::DestroyCarsCount,
    &TaskManager::KillPoliceCount,   &TaskManager::CheckPointCount,
};

class TaskManagerTest : public FlowTest {
protected:
    void SetUp() override
    {
        scene = buildGameplay();
        frame();
    }

    // Completion is read as a pending call, since the panel itself opens only after a delay; one
    // frame after the target is met this is already true.
    bool completing() const { return scene.controller->isInvoking("CompletePanelDelay"); }
    bool endingGame() const { return scene.gameEndPanel->activeSelf() && scene.controller->isInvoking("Scess"); }
    // One flag per marker in scene order, so comparing the whole vector also catches a second
    // marker left on.
    std::vector<bool> markers() const
    {
        std::vector<bool> shown;
        for (SceneObject* task : scene.tasks)
            shown.push_back(task->activeSelf());
        return shown;
    }

    GameplayScene scene;
};

class TaskManagerRuleTest : public TaskManagerTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TaskManagerRuleTest, TargetMetAtItsLevelFiresOnceAndClearsTheCounter)
{
    const RuleCase& rule = GetParam();
    store.setInt("CurrentLevel", rule.level);
    // Puts the first marker on, so that a move to the next task shows up as {true, false, false}
    // turning into {false, true, false}.
    scene.tracker->StartTask();
    *rule.counter = rule.target;
    frame();

    EXPECT_EQ(rule.counter->value(), 0);
    EXPECT_EQ(completing(), rule.outcome == Outcome::Completed);
    EXPECT_EQ(endingGame(), rule.outcome == Outcome::GameEnded);
    std::vector<bool> expectedMarkers{true, false, false};
    if (rule.outcome == Outcome::NextTask)
        expectedMarkers = {false, true, false};
    EXPECT_EQ(markers(), expectedMarkers);
}

TEST_P(TaskManagerRuleTest, TargetMetAtAnotherLevelDoesNothing)
{
    const RuleCase& rule = GetParam();
    store.setInt("CurrentLevel", 6); // no rule of its own
    *rule.counter = rule.target;
    // Several frames, so a rule that fired late would be caught as well.
    frames(3);

    EXPECT_EQ(rule.counter->value(), rule.target);
    EXPECT_FALSE(completing());
    EXPECT_FALSE(endingGame());
}

// With a target of 4 the counter reads 3 in one frame and 5 in the next, never 4, so a rule that
// compared for equality would miss it. The counter must then be 0 and not 1: the surplus event is
// dropped.
TEST_P(TaskManagerRuleTest, TwoEventsInOneFrameSteppingPastTheTargetStillMeetIt)
{
    const RuleCase& rule = GetParam();
    store.setInt("CurrentLevel", rule.level);
    scene.tracker->StartTask();
    *rule.counter = rule.target - 1;
    frame();
    ASSERT_FALSE(completing() || endingGame());

    // A rocket into a group: two deaths before the next frame's check.
    ++*rule.counter;
    ++*rule.counter;
    frame();

    EXPECT_EQ(rule.counter->value(), 0);
    EXPECT_EQ(completing(), rule.outcome == Outcome::Completed);
    EXPECT_EQ(endingGame(), rule.outcome == Outcome::GameEnded);
    EXPECT_EQ(scene.tasks[1]->activeSelf(), rule.outcome == Outcome::NextTask);
}

// For a target of 1 this leaves the counter at 0, so the idle state is covered too.
TEST_P(TaskManagerRuleTest, OneShortOfTheTargetDoesNothing)
{
    const RuleCase& rule = GetParam();
    store.setInt("CurrentLevel", rule.level);
    *rule.counter = rule.target - 1;
    frames(3);

    EXPECT_EQ(rule.counter->value(), rule.target - 1);
    EXPECT_FALSE(completing());
    EXPECT_FALSE(endingGame());
}

INSTANTIATE_TEST_SUITE_P(AllRules, TaskManagerRuleTest, ::testing::ValuesIn(ruleCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TaskManagerTest, SameCountMeansDifferentThingsAtDifferentLevels)
{
    // Four gangsters: the level-7 rule comes first but only completes level 7.
    store.setInt("CurrentLevel", 10);
    TaskManager::KillGangsterCount = 4;
    frame();
    EXPECT_FALSE(completing());
    // StartTask was not called here, yet the second marker is the one shown: the marker position
    // counts from the first entry, whether or not that entry was ever displayed.
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false}));

    // Three gangsters: level 3 completes, level 14 ends the game.
    store.setInt("CurrentLevel", 3);
    TaskManager::KillGangsterCount = 3;
    frame();
    EXPECT_TRUE(completing());
    EXPECT_FALSE(endingGame());
}

// Two civilians and two police would meet the rules of levels 2 and 5, but the saved level is 1,
// so those counts must survive the frame.
TEST_F(TaskManagerTest, OnlyTheMatchingRuleClearsItsCounter)
{
    store.setInt("CurrentLevel", 1);
    TaskManager::KillGangsterCount = 1;
    TaskManager::KillCivilianCount = 2;
    TaskManager::KillPoliceCount = 2;
    frame();
    EXPECT_EQ(TaskManager::KillGangsterCount.value(), 0);
    EXPECT_EQ(TaskManager::KillCivilianCount.value(), 2);
    EXPECT_EQ(TaskManager::KillPoliceCount.value(), 2);
}

// Passers-by knocked down while the phone rings are not the level's: a
// mission level counts from the moment it is played.
TEST_F(TaskManagerTest, AMissionLevelCountsOnlyOnceItIsPlayed)
{
    store.setInt("Mode", 2);
    store.setInt("CurrentLevel", 2);
    TaskManager::KillCivilianCount = 2;
    frame();
    EXPECT_FALSE(completing()) << "the level has not begun";
    scene.controller->CrossButtonOfObjectivePanel();
    frame();
    EXPECT_EQ(TaskManager::KillCivilianCount.value(), 0) << "what came before is cleared";
    EXPECT_FALSE(completing());
    TaskManager::KillCivilianCount = 2;
    frame();
    EXPECT_TRUE(completing());
}

// The delayed completion call needs time to run; 1.1 seconds is enough for its panel to be open.
TEST_F(TaskManagerTest, RulesFollowTheSavedLevelInOpenWorldToo)
{
    store.setInt("Mode", 1);
    store.setInt("CurrentLevel", 4);
    TaskManager::DestroyCarsCount = 3;
    advance(1.1f);
    EXPECT_TRUE(scene.completePanel->activeSelf());
}

TEST_F(TaskManagerTest, CountersAreClearedOnFirstActivationOnly)
{
    for (RunStatic<int>* counter : allCounters)
        *counter = 9;
    world.build([&] { world.create("SecondTracker").add<TaskManager>(); });
    TaskManager* second = TaskManager::Instance.get();
    ASSERT_NE(second, scene.tracker) << "the latest tracker becomes the instance";
    frame();
    for (RunStatic<int>* counter : allCounters)
        EXPECT_EQ(counter->value(), 0);

    TaskManager::KillPoliceCount = 1;
    // Switching the same tracker off and on must not clear again. A count of 1 is below both
    // police targets, so no rule could have zeroed it either.
    second->object().setActive(false);
    second->object().setActive(true);
    frame();
    EXPECT_EQ(TaskManager::KillPoliceCount.value(), 1);
}

TEST_F(TaskManagerTest, HudShowsTheLastNonZeroCounterInItsOrder)
{
    struct HudCase {
        std::array<int, 5> counts; // gangsters, civilians, cars, police, checkpoints
        std::string shown;
    };
    const HudCase cases[] = {
        {{0, 0, 0, 0, 0}, "before"}, {{2, 0, 0, 0, 0}, "2"}, {{2, 0, 0, 1, 0}, "1"},
        {{0, 5, 0, 0, 7}, "7"},      {{0, 0, 3, 0, 0}, "3"}, {{6, 5, 0, 0, 0}, "5"},
    };
    store.setInt("CurrentLevel", 0);
    Text* killCount = scene.tracker->KillCount.get();
    for (const HudCase& c : cases) {
        killCount->text = "before";
        for (std::size_t i = 0; i < allCounters.size(); ++i)
            *allCounters[i] = c.counts[i];
        frame();
        EXPECT_EQ(killCount->text, c.shown)
            << "counts " << c.counts[0] << c.counts[1] << c.counts[2] << c.counts[3] << c.counts[4];
    }
}

TEST_F(TaskManagerTest, CompletedTargetKeepsShowingTheCountThatMetIt)
{
    store.setInt("CurrentLevel", 4);
    TaskManager::DestroyCarsCount = 2;
    frame();
    TaskManager::DestroyCarsCount = 3;
    // In this frame the text takes the 3 before the rule zeroes the counter. Later frames see a
    // zero, which writes nothing, so the 3 stays.
    frame();
    EXPECT_TRUE(completing());
    EXPECT_EQ(TaskManager::DestroyCarsCount, 0);
    EXPECT_EQ(scene.tracker->KillCount->text, "3");
    frame();
    EXPECT_EQ(scene.tracker->KillCount->text, "3");
}

TEST_F(TaskManagerTest, TaskMarkersAreShownOneAtATimeAndRunOut)
{
    scene.tracker->StartTask();
    EXPECT_EQ(markers(), (std::vector<bool>{true, false, false}));
    scene.tracker->UpdateTask();
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false}));
    scene.tracker->UpdateTask();
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, true}));
    scene.tracker->UpdateTask();
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, false}));

    // Past the last marker nothing shows again, however often it is asked.
    for (int i = 0; i < 3; ++i) {
        // StartTask does not go back to the first marker: it works from the position UpdateTask
        // has already moved past the end.
        scene.tracker->UpdateTask();
        scene.tracker->StartTask();
    }
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, false}));
}

TEST_F(TaskManagerTest, TaskOperationsAreReachableByName)
{
    EXPECT_TRUE(world.call(*scene.tracker, "StartTask"));
    EXPECT_TRUE(world.call(*scene.tracker, "UpdateTask"));
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false}));
}

// A destroyed marker still takes up its place: the first UpdateTask lands on the gap and shows
// nothing, the second reaches the third marker. With the list emptied there is nothing to switch
// off, so that marker stays on.
TEST_F(TaskManagerTest, MissingMarkersAndEmptyListsAreSkipped)
{
    world.destroy(*scene.tasks[1]);
    frame();
    scene.tracker->StartTask();
    scene.tracker->UpdateTask();
    scene.tracker->UpdateTask();
    EXPECT_FALSE(scene.tasks[0]->activeSelf());
    EXPECT_TRUE(scene.tasks[2]->activeSelf());

    scene.tracker->Tasks.clear();
    scene.tracker->StartTask();
    scene.tracker->UpdateTask();
    EXPECT_TRUE(scene.tasks[2]->activeSelf());
}

} // namespace
} // namespace dt::test
