#include "recorder.h"

#include "platform/engine.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dt::test {
namespace {

using Journal = std::vector<std::string>;

class SchedulingTest : public ::testing::Test {
protected:
    // Frames of 0.1 s keep the arithmetic readable.
    void advance(float seconds) { runFor(engine, seconds, 0.1f); }
    long pings() const { return std::count(journal.begin(), journal.end(), "r:Ping"); }

    // The order of these members matters. The journal is destroyed after the engine, whose
    // recorders hold a reference to it, and each later member is built from one above it.
    Journal journal;
    Engine engine{};
    World& world = engine.world();
    SceneObject& object = world.create("R");
    Recorder& recorder = object.add<Recorder>(journal, "r");
};

TEST_F(SchedulingTest, DelayedCallFiresAfterItsDelayOfGameTime)
{
    recorder.invoke("Ping", 0.5f);
    EXPECT_TRUE(recorder.isInvoking("Ping"));
    advance(0.4f);
    EXPECT_EQ(pings(), 0);
    advance(0.1f);
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(recorder.isInvoking("Ping"));
    advance(1.0f);
    EXPECT_EQ(pings(), 1);
}

TEST_F(SchedulingTest, DelayedCallsFireInDueOrder)
{
    // The later call is queued first, so serving the queue in order of arrival would leave nothing
    // to count after 0.1 s.
    recorder.invoke("Ping", 0.3f);
    recorder.invoke("Ping", 0.1f);
    advance(0.1f);
    EXPECT_EQ(pings(), 1);
    advance(0.2f);
    EXPECT_EQ(pings(), 2);
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesDelayedCallsAndRoutines)
{
    int steps = 0;
    // The counter is a parameter because a coroutine keeps its parameters, while captures stay in
    // the lambda object and would dangle if the routine outlived it.
    auto routine = [](int& counter) -> Routine {
        for (;;) {
            co_await Wait{0.2f};
            ++counter;
        }
    };
    recorder.invoke("Ping", 0.2f);
    recorder.startRoutine(routine(steps));
    engine.clock().setTimeScale(0.0f);
    // Fifty frames pass without adding game time, so both waits of 0.2 s are still whole when the
    // scale returns to 1.
    advance(5.0f);
    EXPECT_EQ(pings(), 0);
    EXPECT_EQ(steps, 0);
    engine.clock().setTimeScale(1.0f);
    advance(0.2f);
    EXPECT_EQ(pings(), 1);
    EXPECT_EQ(steps, 1);
}

TEST_F(SchedulingTest, TimeScaleStretchesDelays)
{
    engine.clock().setTimeScale(0.5f);
    recorder.invoke("Ping", 1.0f);
    // At half speed 1.9 s of frames make 0.95 s of game time, just short of the delay; one more
    // frame completes it.
    advance(1.9f);
    EXPECT_EQ(pings(), 0);
    advance(0.1f);
    EXPECT_EQ(pings(), 1);
}

TEST_F(SchedulingTest, DelayedCallSurvivesDeactivationButNotDestruction)
{
    recorder.invoke("Ping", 0.2f);
    object.setActive(false);
    advance(0.2f);
    EXPECT_EQ(pings(), 1);

    recorder.invoke("Ping", 0.2f);
    world.destroy(object);
    advance(0.5f);
    // Still the one ping from the first half; the second call went with its object.
    EXPECT_EQ(pings(), 1);
}

TEST_F(SchedulingTest, CancelDropsOnlyTheNamedOperation)
{
    recorder.invoke("Ping", 0.1f);
    // Queued through the world instead of the recorder, yet one cancel by name has to drop both.
    world.schedule(recorder, "Ping", 0.1f);
    recorder.cancelInvoke("Ping");
    advance(0.5f);
    EXPECT_EQ(pings(), 0);
}

TEST_F(SchedulingTest, InvokingAnUnknownOperationIsAnError)
{
    // The name is checked when the call is queued, not a second later when it would fire.
    EXPECT_THROW(recorder.invoke("Nope", 1.0f), std::invalid_argument);
}

TEST_F(SchedulingTest, RoutineRunsToItsFirstWaitAtOnceThenInSteps)
{
    Journal steps;
    auto routine = [](Journal& out) -> Routine {
        out.push_back("begin");
        co_await Wait{0.3f};
        out.push_back("after wait");
        co_await NextFrame{};
        out.push_back("next frame");
    };
    // The body runs up to its first co_await before startRoutine returns, so "begin" needs no
    // frame.
    recorder.startRoutine(routine(steps));
    EXPECT_EQ(steps, (Journal{"begin"}));
    advance(0.2f);
    EXPECT_EQ(steps.size(), 1u);
    advance(0.1f);
    EXPECT_EQ(steps, (Journal{"begin", "after wait"}));
    advance(0.1f);
    EXPECT_EQ(steps, (Journal{"begin", "after wait", "next frame"}));
}

TEST_F(SchedulingTest, RoutinesEndWithDeactivationAndDestruction)
{
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> end;
    };
    const Case cases[] = {
        {"deactivated", [](SceneObject& o) { o.setActive(false); }},
        {"parent deactivated", [](SceneObject& o) { o.parent()->setActive(false); }},
        {"destroyed", [&](SceneObject& o) { world.destroy(o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = world.create("Parent");
        SceneObject& child = world.create("Child", &parent);
        auto& owner = child.add<Recorder>(journal, "x");
        int steps = 0;
        auto routine = [](int& counter) -> Routine {
            for (;;) {
                co_await NextFrame{};
                ++counter;
            }
        };
        owner.startRoutine(routine(steps));
        advance(0.2f);
        EXPECT_EQ(steps, 2);
        // Reads empty once the child is destroyed, where a plain reference would dangle.
        Ref<SceneObject> childRef(child);
        c.end(child);
        // A destruction lands at the end of the frame, so that frame may still step.
        advance(0.1f);
        // Taken after the frame of the ending, so the frames that follow show whether reactivation
        // brings the routine back; it must not.
        const int atEnd = steps;
        parent.setActive(true);
        if (SceneObject* alive = childRef.get())
            alive->setActive(true);
        advance(0.3f);
        EXPECT_EQ(steps, atEnd);
    }
}

TEST_F(SchedulingTest, DisablingTheComponentKeepsItsRoutineGoing)
{
    int steps = 0;
    auto routine = [](int& counter) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++counter;
        }
    };
    recorder.startRoutine(routine(steps));
    // Unlike deactivating the object, this leaves the routine alone: three frames, three steps.
    recorder.setEnabled(false);
    advance(0.3f);
    EXPECT_EQ(steps, 3);
}

TEST_F(SchedulingTest, ARoutineMayStopItselfOrDeactivateItsObject)
{
    int steps = 0;
    auto routine = [](SceneObject& self, int& counter) -> Routine {
        co_await NextFrame{};
        ++counter;
        // Ends the routine from within its own step. The body still runs on to the next co_await
        // but is not resumed there, so the count stays at 1.
        self.setActive(false);
        co_await NextFrame{};
        ++counter;
    };
    recorder.startRoutine(routine(object, steps));
    advance(0.5f);
    EXPECT_EQ(steps, 1);
}

TEST_F(SchedulingTest, RoutineCannotStartOnAnInactiveObject)
{
    object.setActive(false);
    int steps = 0;
    auto routine = [](int& counter) -> Routine {
        ++counter;
        co_return;
    };
    // Even the part before a first wait must not run: the routine is refused and the log says so.
    recorder.startRoutine(routine(steps));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(engine.log().contains("cannot start a routine"));
}

} // namespace
} // namespace dt::test
