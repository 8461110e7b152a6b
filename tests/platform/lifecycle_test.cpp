#include "recorder.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void frame() { playFrames(engine, 1); }

    // Declared before the engine and so destroyed after it: the recorders in the world hold on to
    // this journal and must not outlive it.
    Journal journal;
    Engine engine{};
    World& world = engine.world();
};

TEST_F(LifecycleTest, CreationWaitsUntilTheBuildIsDoneSoFieldsAreSet)
{
    struct Reader : Component {
        int field = 0;
        // Starts at a value the test never assigns, so a creation that did not run can be told
        // from one that ran too early and saw 0.
        int seenAtCreation = -1;
        void onCreate() override { seenAtCreation = field; }
    };
    Reader* reader = nullptr;
    world.build([&] {
        reader = &world.create("A").add<Reader>();
        reader->field = 7;
    });
    EXPECT_EQ(reader->seenAtCreation, 7);
}

TEST_F(LifecycleTest, StepsRunInOrderAcrossActivationAndDestruction)
{
    SceneObject* a = nullptr;
    world.build([&] {
        world.create("A").add<Recorder>(journal, "a").recordFrames = true;
        a = world.find("A");
    });
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable"}));
    frame();
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:start", "a:frame"}));
    journal.clear();
    a->setActive(false);
    frame();
    a->setActive(true);
    frame();
    EXPECT_EQ(journal, (Journal{"a:disable", "a:enable", "a:frame"}));
    journal.clear();
    world.destroy(*a);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    frame();
    EXPECT_EQ(journal, (Journal{"a:frame", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedOnFirstActivationOnly)
{
    SceneObject* parent = nullptr;
    world.build([&] {
        parent = &world.create("Parent");
        world.create("Child", parent).add<Recorder>(journal, "c");
        // Switched off before the build ends, so the child is never live and nothing may be
        // written for it yet.
        parent->setActive(false);
    });
    EXPECT_TRUE(journal.empty());
    parent->setActive(true);
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(journal, (Journal{"c:create", "c:enable", "c:disable", "c:enable"}));
}

TEST_F(LifecycleTest, ComponentFlagAndAncestorsBothGateEnable)
{
    SceneObject& parent = world.create("Parent");
    SceneObject& child = world.create("Child", &parent);
    auto& rec = child.add<Recorder>(journal, "c");
    rec.setEnabled(false);
    parent.setActive(false);
    // Writes nothing, because the parent is still inactive. The second enable in the journal comes
    // from parent.setActive(true), when both conditions hold.
    rec.setEnabled(true);
    EXPECT_FALSE(rec.activeAndEnabled());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"c:create", "c:enable", "c:disable", "c:enable"}));
}

TEST_F(LifecycleTest, ActivatingAParentMakesTheWholeSubtreeLiveBeforeAnyStep)
{
    // Looks at the child from the parent's own onEnable, the earliest moment at which a
    // half-activated subtree could be noticed.
    struct Peek : Component {
        Ref<SceneObject> child;
        bool childLiveAtEnable = false;
        void onEnable() override { childLiveAtEnable = child->activeInHierarchy(); }
    };
    Peek* peek = nullptr;
    SceneObject* panelObject = nullptr;
    world.build([&] {
        SceneObject& panel = world.create("Panel");
        SceneObject& child = world.create("Sound", &panel);
        peek = &panel.add<Peek>();
        peek->child = child;
        child.add<Recorder>(journal, "child");
        panel.setActive(false);
        panelObject = &panel;
    });
    SceneObject& panel = *panelObject;
    journal.clear();
    panel.setActive(true);
    EXPECT_TRUE(peek->childLiveAtEnable);
    EXPECT_EQ(journal, (Journal{"child:create", "child:enable"}));
}

TEST_F(LifecycleTest, StartRunsOnceAndOnlyWhenEnabled)
{
    auto& rec = world.create("A").add<Recorder>(journal, "a");
    rec.setEnabled(false);
    frame();
    // Starting is put off while the component is disabled, not skipped: it happens in the first
    // frame after it is enabled.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 0);
    rec.setEnabled(true);
    frame();
    rec.setEnabled(false);
    rec.setEnabled(true);
    frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 1);
}

TEST_F(LifecycleTest, DisabledOrInactiveComponentsGetNoSteps)
{
    struct Steps : Component {
        int frames = 0, physics = 0, late = 0;
        void onFrame() override { ++frames; }
        void onPhysicsStep() override { ++physics; }
        void onLateFrame() override { ++late; }
    };
    SceneObject& a = world.create("A");
    auto& steps = a.add<Steps>();
    // Six frames are a tenth of a second, enough for at least one physics step, so the later
    // comparison does not rest on a zero.
    for (int i = 0; i < 6; ++i)
        frame();
    int frames = steps.frames, physics = steps.physics, late = steps.late;
    EXPECT_EQ(frames, late);
    EXPECT_GT(physics, 0);
    // First the component's own flag is off, then the flag is on but its object is inactive.
    // Either one alone must stop the steps.
    steps.setEnabled(false);
    frame();
    steps.setEnabled(true);
    a.setActive(false);
    frame();
    EXPECT_EQ(steps.frames, frames);
    EXPECT_EQ(steps.physics, physics);
    EXPECT_EQ(steps.late, late);
}

TEST_F(LifecycleTest, ComponentAddedDuringPlayIsCreatedAtOnceAndStartsBeforeItsFirstFrame)
{
    SceneObject& a = world.create("A");
    frame();
    auto& rec = a.add<Recorder>(journal, "late");
    rec.recordFrames = true;
    EXPECT_EQ(journal, (Journal{"late:create", "late:enable"}));
    frame();
    EXPECT_EQ(journal, (Journal{"late:create", "late:enable", "late:start", "late:frame"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject)
{
    SceneObject& a = world.create("A");
    auto& rec = a.add<Recorder>(journal, "a");
    // The plain reference dangles once the component is gone, so the test asks the Ref instead.
    Ref<Recorder> ref(rec);
    world.destroy(rec);
    frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.get<Recorder>(), nullptr);
    EXPECT_EQ(world.find("A"), &a);
    EXPECT_EQ(journal.back(), "a:destroy");
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndNeverCreatedComponentsGetNoDestroy)
{
    SceneObject& parent = world.create("Parent");
    SceneObject& child = world.create("Child", &parent);
    // Set before the recorder is added, so that recorder is never created and "never" must not
    // appear in the journal at all.
    child.setActive(false);
    child.add<Recorder>(journal, "never");
    parent.add<Recorder>(journal, "p");
    Ref<SceneObject> childRef(child);
    world.destroy(parent);
    frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (Journal{"p:create", "p:enable", "p:start", "p:disable", "p:destroy"}));
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTimeAndIgnoresDeactivation)
{
    SceneObject& a = world.create("A");
    Ref<SceneObject> ref(a);
    world.destroy(a, 1.0f);
    a.setActive(false);
    // 50 frames are 0.83 seconds of the one-second delay. The 120 frozen frames add nothing, and
    // 11 more make 61, one beyond the full second to leave room for rounding.
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_TRUE(ref);
    engine.clock().setTimeScale(0.0f);
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_TRUE(ref) << "a frozen clock holds the destruction back";
    engine.clock().setTimeScale(1.0f);
    for (int i = 0; i < 11; ++i)
        frame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveComponents)
{
    world.create("A").add<Recorder>(journal, "a");
    // Disabled, so it must hear neither pause nor resume.
    world.create("B").add<Recorder>(journal, "b").setEnabled(false);
    journal.clear();
    engine.setApplicationPaused(true);
    // Repeating the same state is no change, which is why the journal holds a single pause.
    engine.setApplicationPaused(true);
    EXPECT_TRUE(engine.audio().paused());
    engine.setApplicationPaused(false);
    EXPECT_FALSE(engine.audio().paused());
    EXPECT_EQ(journal, (Journal{"a:pause", "a:resume"}));
}

} // namespace
} // namespace dt::test
