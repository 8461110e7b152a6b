#include "flow_fixture.h"

#include "flow/timer.h"

namespace dt::test {
namespace {

class TimerTest : public FlowTest {
protected:
    // The controller starts first, so each timer's own start sets the flag.
    void SetUp() override
    {
        scene = buildGameplay();
        frame();
    }

    // Duration and text are assigned inside the build callback, so both are in place before the
    // timer's first frame.
    Timer& addTimer(const std::string& name, float seconds)
    {
        Timer* timer = nullptr;
        world.build([&] {
            SceneObject& o = world.create(name);
            timer = &o.add<Timer>();
            timer->tempTime = seconds;
            timer->timeText = o.add<Text>();
        });
        return *timer;
    }
    static const std::string& shown(const Timer& timer) { return timer.timeText->text; }

    GameplayScene scene;
};

TEST_F(TimerTest, DisplayRunsOneSecondAheadAsMinutesAndSeconds)
{
    struct Case {
        float left;
        const char* shown;
    };
    const Case cases[] = {
        {90.0f, "01:31"},  {59.5f, "01:00"}, {58.9f, "00:59"},  {0.2f, "00:01"},    {0.0f, "00:01"},
        {-0.01f, "00:00"}, {-0.5f, "00:00"}, {605.3f, "10:06"}, {3599.0f, "60:00"},
    };
    Timer& timer = addTimer("Timer", 0.0f);
    for (const Case& c : cases) {
        timer.DisplayTime(c.left);
        EXPECT_EQ(shown(timer), c.shown) << c.left << " s left";
    }
}

TEST_F(TimerTest, StartingSetsTheSharedFlag)
{
    ASSERT_FALSE(Timer::timerIsRunning) << "the controller stops it at level start";
    addTimer("Timer", 10.0f);
    frame();
    EXPECT_TRUE(Timer::timerIsRunning);
}

TEST_F(TimerTest, CountsDownAndFailsTheLevelInTheFrameTheTimeRunsOut)
{
    Timer& timer = addTimer("Timer", 2.0f);
    // Read after the reload scene replaces this one.
    timer.object().keepAcrossScenes();
    frame();
    EXPECT_EQ(shown(timer), "00:02");
    int frames = 1;
    while (!engine.log().contains("Time has run out!")) {
        ASSERT_NE(shown(timer), "00:00") << "00:00 only once the time is below 0";
        EXPECT_TRUE(Timer::timerIsRunning);
        frame();
        ASSERT_LT(++frames, 200);
    }
    EXPECT_EQ(shown(timer), "00:00") << "the last frame shows the time used up";
    EXPECT_EQ(timer.tempTime, 0.0f);
    EXPECT_FALSE(Timer::timerIsRunning);
    // Two seconds of 1/60 s frames (the first one started the timer), and not a frame more.
    EXPECT_NEAR(frames, 1 + 120, 1);
    frame();
    EXPECT_TRUE(scene.failPanel->activeSelf()) << "the player is told, on the failure panel";
    EXPECT_NE(engine.scenes().current(), 5);
}

TEST_F(TimerTest, TheFrameThatCrossesZeroFailsAtOnce)
{
    // 0.01 s left and a frame of 1/60 s: the step ends below 0 and fails in the same frame.
    Timer& timer = addTimer("Timer", 0.01f);
    timer.object().keepAcrossScenes();
    frame();
    EXPECT_TRUE(engine.log().contains("Time has run out!"));
    EXPECT_EQ(timer.tempTime, 0.0f);
    EXPECT_FALSE(Timer::timerIsRunning);
}

TEST_F(TimerTest, ExpiryResetsTimeAndStopsTheFlag)
{
    Timer& timer = addTimer("Timer", 0.0f);
    SceneObject& holder = timer.object();
    holder.keepAcrossScenes();
    frame();
    EXPECT_EQ(timer.tempTime, 0.0f);
    EXPECT_FALSE(Timer::timerIsRunning);
    EXPECT_TRUE(scene.failPanel->activeSelf()) << "no time left fails in the first running frame";
}

TEST_F(TimerTest, StandsStillWhilePausedOrStopped)
{
    Timer& timer = addTimer("Timer", 30.0f);
    advance(1.0f);
    const float left = timer.tempTime;
    const std::string text = shown(timer);

    scene.controller->PauseButton();
    advance(5.0f);
    // Exact equality is meant: a paused timer must not take even one step.
    EXPECT_EQ(timer.tempTime, left);
    EXPECT_EQ(shown(timer), text);

    scene.controller->ResumeButton();
    advance(1.0f);
    // The tolerance of 0.02 is a little more than one 1/60 s frame.
    EXPECT_NEAR(timer.tempTime, left - 1.0f, 0.02f);

    // The flag alone must stop the countdown, with the game itself no longer paused.
    Timer::timerIsRunning = false;
    const float stopped = timer.tempTime;
    advance(2.0f);
    EXPECT_EQ(timer.tempTime, stopped);
}

TEST_F(TimerTest, TwoTimersShareTheFlagAndTheFirstToExpireWins)
{
    Timer& quick = addTimer("Quick", 0.5f);
    Timer& slow = addTimer("Slow", 5.0f);
    quick.object().keepAcrossScenes();
    slow.object().keepAcrossScenes();
    advance(0.45f);
    EXPECT_NEAR(slow.tempTime, 4.55f, 0.02f);
    advance(0.1f);
    EXPECT_FALSE(Timer::timerIsRunning);
    EXPECT_TRUE(scene.failPanel->activeSelf());
    const float slowLeft = slow.tempTime;
    advance(1.0f);
    EXPECT_EQ(slow.tempTime, slowLeft);
    EXPECT_EQ(quick.tempTime, 0.0f);
}

TEST_F(TimerTest, ExpiryWithoutAControllerOnlyLogs)
{
    world.destroy(scene.controller->object());
    frame();
    addTimer("Timer", 0.0f);
    frame();
    EXPECT_TRUE(engine.log().contains("Time has run out!"));
    EXPECT_FALSE(Timer::timerIsRunning);
    frame();
    EXPECT_NE(engine.scenes().current(), 5);
}

TEST_F(TimerTest, WaitsWhileThePlayerCannotActAndShowsOnTheVehicleHuds)
{
    Timer& timer = addTimer("Timer", 30.0f);
    Text& car = world.create("CarTimerText").add<Text>();
    timer.vehicleTimeTexts.emplace_back(car);
    advance(1.0f);
    EXPECT_EQ(car.text, shown(timer));
    const float left = timer.tempTime;
    for (SceneObject* cutscene : {scene.controller->IncomingCallPanel.get(), scene.controller->objectivePanel.get(),
                                  scene.tracker->TargetCamera.get()}) {
        ASSERT_NE(cutscene, nullptr);
        cutscene->setActive(true);
        advance(2.0f);
        EXPECT_EQ(timer.tempTime, left) << cutscene->name();
        cutscene->setActive(false);
    }
    advance(1.0f);
    EXPECT_NEAR(timer.tempTime, left - 1.0f, 0.02f);
}

TEST_F(TimerTest, AWonLevelStopsItsCountdown)
{
    Timer& timer = addTimer("Timer", 2.0f);
    frame();
    scene.controller->Scess();
    advance(3.0f);
    EXPECT_FALSE(engine.log().contains("Time has run out!"));
    EXPECT_FALSE(scene.failPanel->activeSelf());
    EXPECT_GT(timer.tempTime, 1.5f);
}

} // namespace
} // namespace dt::test
