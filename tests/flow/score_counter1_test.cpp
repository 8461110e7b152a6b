#include "flow_fixture.h"

#include "flow/score_counter1.h"

namespace dt::test {
namespace {

class ScoreCounterTest : public FlowTest {
protected:
    ScoreCounterTest()
    {
        SceneObject& o = world.create("Counter");
        counter.Counter = o.add<Text>();
        // The clip is longer than any count here, so it does not run out between ticks.
        counter.tiksound = o.add<AudioSource>(clip(5.0f));
    }

    const std::string& shown() const { return counter.Counter->text; }
    // play() restarts the playhead, which then moves by one real frame.
    bool tickedThisFrame() const { return tick().isPlaying() && tick().time() <= frameSeconds + 1e-4f; }
    const AudioSource& tick() const { return *counter.tiksound; }

    struct Run {
        int ticks = 0;
        int frames = 0;
        std::vector<int> values;
        bool tickedOnLastValue = false;
    };
    // Frames until the target is shown; the first tick comes with the call itself.
    Run countUpTo(int target)
    {
        Run run;
        counter.DesireValue(target);
        // No frame has run since the call, so a tick made by it still has its playhead at exactly
        // 0.
        run.ticks = tick().isPlaying() && tick().time() == 0.0f ? 1 : 0;
        run.values.push_back(std::stoi(shown()));
        // The limit of 200 frames ends the loop if the target is never shown.
        while (shown() != std::to_string(target) && run.frames < 200) {
            frame();
            ++run.frames;
            run.values.push_back(std::stoi(shown()));
            if (tickedThisFrame())
                ++run.ticks;
        }
        run.tickedOnLastValue = tickedThisFrame();
        return run;
    }

    // Created by its initialiser, before the constructor body that fills in its text and sound.
    ScoreCounter1& counter = world.create("Score").add<ScoreCounter1>();
};

TEST_F(ScoreCounterTest, HalfSecondCountUpTicksOnAboutThirtyFramesAndEndsOnTarget)
{
    Run run = countUpTo(1000);
    // Half a second at 60 frames a second is 30 frames, with one to spare for rounding.
    EXPECT_GE(run.ticks, 29);
    EXPECT_LE(run.ticks, 31);
    EXPECT_GE(run.frames, 30);
    EXPECT_LE(run.frames, 31);
    EXPECT_EQ(shown(), "1000");
    EXPECT_FALSE(run.tickedOnLastValue) << "the exact target is shown without a tick";
    EXPECT_EQ(run.values.front(), 0);
    EXPECT_TRUE(std::is_sorted(run.values.begin(), run.values.end()));

    frames(10);
    EXPECT_EQ(shown(), "1000");
}

// A doubled total climbs from the total shown; it never drops to 0 on its
// first frame, which would not add up with the figures above it.
TEST_F(ScoreCounterTest, RestartingGoesOnFromTheValueShown)
{
    countUpTo(3900);
    Run run = countUpTo(7800);
    EXPECT_EQ(run.values.front(), 3900);
    EXPECT_TRUE(std::is_sorted(run.values.begin(), run.values.end()));

    counter.showNow(0);
    EXPECT_EQ(shown(), "0") << "a new result starts at 0";
    counter.DesireValue(1000);
    frames(10);
    const int reached = std::stoi(shown());
    ASSERT_GT(reached, 0);
    run = countUpTo(1200);
    EXPECT_EQ(run.values.front(), reached) << "a count cut short goes on from where it stood";
    EXPECT_TRUE(std::is_sorted(run.values.begin(), run.values.end())) << "the earlier count-up no longer writes";
    frames(40);
    EXPECT_EQ(shown(), "1200");
}

TEST_F(ScoreCounterTest, DurationIsTheSceneSetting)
{
    counter.duration = 1.0f;
    Run run = countUpTo(600);
    EXPECT_GE(run.frames, 60);
    EXPECT_LE(run.frames, 61);

    counter.duration = 0.0f;
    // No frame runs before the check, so the call itself must write the target.
    counter.DesireValue(42);
    EXPECT_EQ(shown(), "42") << "no time to count: the target at once";
}

TEST_F(ScoreCounterTest, CountStandsStillAtTimeScaleZero)
{
    counter.DesireValue(1000);
    frames(5);
    const std::string reached = shown();
    engine.clock().setTimeScale(0.0f);
    // In normal time 30 frames would finish the count, so standing still shows that it follows
    // game time.
    frames(30);
    EXPECT_EQ(shown(), reached);
}

} // namespace
} // namespace dt::test
