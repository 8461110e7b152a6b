#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "support/frames.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace dt::test {
namespace {

using Journal = std::vector<std::string>;
using enum ParameterType;
using enum ConditionMode;

// Notes the animation events and IK steps it receives as "name:what".
class Listener : public Component {
public:
    Listener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    // An event reaches a method only by the name given here, so the strings in the tests' events
    // must match these. No component here offers Dance, which the test of an unknown operation
    // relies on.
    static void bindOperations(OperationTable& t)
    {
        t.add("Footstep", &Listener::Footstep);
        t.add("Say", &Listener::Say);
        t.add("Hit", &Listener::Hit);
    }
    void Footstep()
    {
        // Noted before the hook runs, because the hook may disable the animator, switch its state
        // or destroy the whole scene.
        note("Footstep");
        if (onFootstep)
            onFootstep();
    }
    void Say(const std::string& words) { note("Say " + words); }
    void Hit(int damage) { note("Hit " + std::to_string(damage)); }

    // Lets a test act from inside an event handler.
    std::function<void()> onFootstep;

protected:
    void onInverseKinematics(int layer) override { note("IK " + std::to_string(layer)); }

private:
    void note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
    // Shared by every listener of a test, so calls to different objects keep their common order.
    Journal& journal_;
    std::string name_;
};

std::shared_ptr<const AnimatorController> share(AnimatorController controller)
{
    // Several animators can hold the same controller object; the log of controller problems is
    // limited by object, so sharing and copying differ.
    return std::make_shared<const AnimatorController>(std::move(controller));
}

AnimatorController oneLayer(std::vector<AnimationState> states, std::vector<Parameter> parameters = {})
{
    AnimatorController controller;
    controller.parameters = std::move(parameters);
    // Names no default state, so the layer starts in the first of the states.
    controller.layers.push_back({.name = "Base", .states = std::move(states)});
    return controller;
}

AnimationEvent event(float at, std::string operation, Argument argument = {})
{
    return {at, std::move(operation), std::move(argument)};
}

class AnimationTest : public ::testing::Test {
protected:
    // "Hero" with a listener "a" and an animator playing `controller`.
    Animator& animate(AnimatorController controller)
    {
        SceneObject& hero = world.create("Hero");
        listener = &hero.add<Listener>(journal, "a");
        return hero.add<Animator>(share(std::move(controller)));
    }
    // Quarter seconds are exact in binary, so normalized times add up exactly.
    void frames(int count) { playFrames(engine, count, 0.25f); }
    long logLinesWith(std::string_view text)
    {
        const auto& lines = engine.log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    Engine engine{};
    // Refers into the engine, so it must be declared after it: members are built in this order.
    World& world = engine.world();
    Journal journal;
    Listener* listener = nullptr;
};

// --- parameters -------------------------------------------------------------

const std::vector<Parameter> heroParameters = {
    {"Speed", Float, 1.5f}, {"Ammo", Int, 3.0f},     {"Grounded", Bool, 1.0f},
    {"Armed", Bool, 0.0f},  {"Jump", Trigger, 0.0f},
};

using AnimatorParameterTest = AnimationTest;

// Each default is held as a float whatever the type: 3.0 reads back as the integer 3, and 1.0 as
// true.
TEST_F(AnimatorParameterTest, StartAtTheirDefaults)
{
    Animator& animator = animate(oneLayer({{.name = "Idle"}}, heroParameters));
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.getInteger("Ammo"), 3);
    EXPECT_TRUE(animator.getBool("Grounded"));
    EXPECT_FALSE(animator.getBool("Armed"));
}

TEST_F(AnimatorParameterTest, KeepWhatIsSetUntilTheControllerIsReplaced)
{
    Animator& animator = animate(oneLayer({{.name = "Idle"}}, heroParameters));
    animator.setFloat("Speed", -4.25f);
    animator.setInteger("Ammo", 17);
    animator.setBool("Grounded", false);
    animator.setBool("Armed", true);
    frames(2);
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), -4.25f);
    EXPECT_EQ(animator.getInteger("Ammo"), 17);
    EXPECT_FALSE(animator.getBool("Grounded"));
    EXPECT_TRUE(animator.getBool("Armed"));

    // Setting the very same controller still counts as a replacement and puts the defaults back.
    animator.setController(animator.controller());
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.getInteger("Ammo"), 3);
    EXPECT_TRUE(animator.getBool("Grounded"));
}

TEST_F(AnimatorParameterTest, UnknownOrMistypedNamesAreLoggedOnceAndIgnored)
{
    Animator& animator = animate(oneLayer({{.name = "Idle"}}, heroParameters));
    for (int i = 0; i < 3; ++i)
        animator.setFloat("Sped", 2.0f);
    // An unknown name reads as 0. This read and the three writes above leave one line in the log
    // between them.
    EXPECT_FLOAT_EQ(animator.getFloat("Sped"), 0.0f);
    EXPECT_EQ(logLinesWith("no parameter \"Sped\""), 1);

    // A mistyped write must not convert: Speed stays 1.5 rather than becoming 4, and reading it as
    // an integer gives 0, not 1.
    animator.setInteger("Speed", 4);
    animator.setTrigger("Grounded");
    animator.setBool("Jump", true);
    EXPECT_EQ(animator.getInteger("Speed"), 0);
    EXPECT_TRUE(engine.log().contains("\"Speed\" is float, not int"));
    EXPECT_TRUE(engine.log().contains("\"Grounded\" is bool, not trigger"));
    EXPECT_TRUE(engine.log().contains("\"Jump\" is trigger, not bool"));
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 1.5f);
    EXPECT_TRUE(animator.getBool("Grounded"));
}

// --- transitions ------------------------------------------------------------

struct ConditionCase {
    const char* label;
    ParameterType type;
    ConditionMode mode;
    float threshold;
    std::function<void(Animator&)> set; // applied to parameter "P", which starts at 0 / false
    bool moves;
};

class ConditionTest : public AnimationTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, DecidesWhetherTheTransitionIsTaken)
{
    const ConditionCase& c = GetParam();
    const Transition toNext{.to = "Next", .conditions = {{"P", c.mode, c.threshold}}};
    Animator& animator =
        animate(oneLayer({{.name = "Idle", .transitions = {toNext}}, {.name = "Next"}}, {{"P", c.type, 0.0f}}));
    // An empty function leaves P at its starting value, for the cases that test an untouched
    // parameter.
    if (c.set)
        c.set(animator);
    frames(1);
    EXPECT_EQ(animator.isInState(0, "Next"), c.moves);
}

using SetParameter = std::function<void(Animator&)>;
SetParameter floatTo(float v)
{
    return [v](Animator& a) { a.setFloat("P", v); };
}
SetParameter intTo(int v)
{
    return [v](Animator& a) { a.setInteger("P", v); };
}
SetParameter boolTo(bool v)
{
    return [v](Animator& a) { a.setBool("P", v); };
}
const SetParameter trigger = [](Animator& a) { a.setTrigger("P"); };
const SetParameter triggerThenReset = [](Animator& a) {
    a.setTrigger("P");
    a.resetTrigger("P");
};

// Greater and Less are strict: 0.5 against a threshold of 0.5 holds for neither. Testing a float
// as a flag does not hold, even at 1.
const ConditionCase conditionCases[] = {
    {"FloatAbove", Float, Greater, 0.5f, floatTo(0.6f), true},
    {"FloatAtIsNotAbove", Float, Greater, 0.5f, floatTo(0.5f), false},
    {"FloatBelow", Float, Less, 0.5f, floatTo(0.4f), true},
    {"FloatAtIsNotBelow", Float, Less, 0.5f, floatTo(0.5f), false},
    {"FloatTestedAsFlagNeverHolds", Float, If, 0.0f, floatTo(1.0f), false},
    {"IntEquals", Int, Equals, 2.0f, intTo(2), true},
    {"IntDiffersFromEquals", Int, Equals, 2.0f, intTo(3), false},
    {"IntNotEqual", Int, NotEqual, 2.0f, intTo(3), true},
    {"IntEqualIsNotNotEqual", Int, NotEqual, 2.0f, intTo(2), false},
    {"IntAbove", Int, Greater, 2.0f, intTo(3), true},
    {"IntAtIsNotBelow", Int, Less, 2.0f, intTo(2), false},
    {"BoolSet", Bool, If, 0.0f, boolTo(true), true},
    {"BoolLeftClear", Bool, If, 0.0f, nullptr, false},
    {"BoolClearForIfNot", Bool, IfNot, 0.0f, boolTo(false), true},
    {"BoolSetForIfNot", Bool, IfNot, 0.0f, boolTo(true), false},
    {"TriggerSet", Trigger, If, 0.0f, trigger, true},
    {"TriggerNeverSet", Trigger, If, 0.0f, nullptr, false},
    {"TriggerSetThenReset", Trigger, If, 0.0f, triggerThenReset, false},
};

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ConditionTest, ::testing::ValuesIn(conditionCases),
                         [](const auto& info) { return std::string(info.param.label); });

using AnimatorTransitionTest = AnimationTest;

TEST_F(AnimatorTransitionTest, TakingATransitionConsumesItsTrigger)
{
    const std::vector<Condition> onJump = {{"Jump", If}};
    Animator& animator = animate(oneLayer({{.name = "Idle", .transitions = {{.to = "Jump", .conditions = onJump}}},
                                           {.name = "Jump", .transitions = {{.to = "Idle", .conditions = onJump}}}},
                                          {{"Jump", Trigger}}));
    animator.setTrigger("Jump");
    frames(1);
    EXPECT_TRUE(animator.isInState(0, "Jump"));
    // Three frames, an odd number: a trigger that stayed set would flip the state every frame and
    // end in Idle.
    frames(3);
    EXPECT_TRUE(animator.isInState(0, "Jump")) << "the trigger was used up entering Jump";
    animator.setTrigger("Jump");
    frames(1);
    EXPECT_TRUE(animator.isInState(0, "Idle"));
}

TEST_F(AnimatorTransitionTest, TriggerWaitsForTheOtherConditions)
{
    const Transition jumpWhenGrounded{.to = "Jump", .conditions = {{"Jump", If}, {"Grounded", If}}};
    Animator& animator = animate(oneLayer({{.name = "Idle", .transitions = {jumpWhenGrounded}}, {.name = "Jump"}},
                                          {{"Jump", Trigger}, {"Grounded", Bool}}));
    // A trigger is not lost in a frame that leaves its transition untaken, so it is still set when
    // Grounded turns true.
    animator.setTrigger("Jump");
    frames(2);
    EXPECT_TRUE(animator.isInState(0, "Idle"));
    animator.setBool("Grounded", true);
    frames(1);
    EXPECT_TRUE(animator.isInState(0, "Jump"));
}

TEST_F(AnimatorTransitionTest, AnyStateComesFirstAndDoesNotRestartItsTarget)
{
    const std::vector<Condition> dead = {{"Dead", If}};
    AnimatorController controller = oneLayer({{.name = "Walk", .transitions = {{.to = "Stumble", .conditions = dead}}},
                                              {.name = "Stumble"},
                                              {.name = "Die"}},
                                             {{"Dead", Bool}});
    controller.layers[0].anyStateTransitions = {{.to = "Die", .conditions = dead}};
    Animator& animator = animate(std::move(controller));
    animator.setBool("Dead", true);
    frames(2);
    EXPECT_TRUE(animator.isInState(0, "Die"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTransitionTest, ExitTimeTransitionWaitsForItsTime)
{
    Animator& animator = animate(oneLayer(
        {{.name = "Draw", .transitions = {{.to = "Aim", .hasExitTime = true, .exitTime = 0.75f}}}, {.name = "Aim"}}));
    frames(3);
    EXPECT_TRUE(animator.isInState(0, "Draw"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.75f);
    frames(1);
    EXPECT_TRUE(animator.isInState(0, "Aim"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.25f);
}

const Transition aimOnGoAfterHalf{.to = "Aim", .conditions = {{"Go", If}}, .hasExitTime = true, .exitTime = 0.5f};

TEST_F(AnimatorTransitionTest, ExitTimeTransitionAlsoWaitsForItsConditions)
{
    Animator& animator =
        animate(oneLayer({{.name = "Draw", .transitions = {aimOnGoAfterHalf}}, {.name = "Aim"}}, {{"Go", Bool}}));
    // Time has run past the exit time to 1.0, so the transition stays open after 0.5 and waits on
    // Go alone.
    frames(4);
    EXPECT_TRUE(animator.isInState(0, "Draw"));
    animator.setBool("Go", true);
    frames(1);
    EXPECT_TRUE(animator.isInState(0, "Aim"));
}

TEST_F(AnimatorTransitionTest, ConditionsAloneDoNotBeatTheExitTime)
{
    Animator& animator =
        animate(oneLayer({{.name = "Draw", .transitions = {aimOnGoAfterHalf}}, {.name = "Aim"}}, {{"Go", Bool, 1.0f}}));
    frames(2);
    EXPECT_TRUE(animator.isInState(0, "Draw"));
    frames(1);
    EXPECT_TRUE(animator.isInState(0, "Aim"));
}

// --- playing ----------------------------------------------------------------

AnimatorController heroLayers()
{
    AnimatorController controller;
    // Upper's default is its second state, so a start in Aim cannot come from taking the first.
    controller.layers = {
        {.name = "Base", .states = {{.name = "Idle"}, {.name = "Run", .loop = true}}},
        {.name = "Upper", .states = {{.name = "Reload"}, {.name = "Aim"}}, .defaultState = "Aim"},
    };
    return controller;
}

using AnimatorPlayTest = AnimationTest;

TEST_F(AnimatorPlayTest, LayersStartInTheirDefaultStates)
{
    Animator& animator = animate(heroLayers());
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.currentState(0).name, "Idle");
    EXPECT_EQ(animator.currentState(1).name, "Aim");
    EXPECT_FLOAT_EQ(animator.currentState(1).normalizedTime, 0.0f);
}

TEST_F(AnimatorPlayTest, FindsTheLayerThatHasTheState)
{
    Animator& animator = animate(heroLayers());
    // Without a layer the state is searched for: Reload exists only on Upper, so Base must go on
    // undisturbed. The later call names its layer and a start time, and both take effect without a
    // frame.
    animator.play("Reload");
    EXPECT_TRUE(animator.isInState(1, "Reload"));
    EXPECT_TRUE(animator.isInState(0, "Idle"));
    animator.play("Run", 0, 0.5f);
    EXPECT_TRUE(animator.isInState(0, "Run"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorPlayTest, PlayingTheCurrentStateAgainRestartsIt)
{
    Animator& animator = animate(heroLayers());
    animator.play("Run");
    frames(2);
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f);
    animator.play("Run");
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorPlayTest, UnknownStateOrWrongLayerIsLoggedAndChangesNothing)
{
    Animator& animator = animate(heroLayers());
    // Moves time off 0, so a wrongly accepted play of Idle would show up as a restart.
    frames(1);
    animator.play("Fly");
    // Reload exists, but on layer 1; the next call names a state that exists and a layer that does
    // not.
    animator.play("Reload", 0);
    animator.play("Idle", 5);
    EXPECT_TRUE(animator.isInState(0, "Idle"));
    EXPECT_TRUE(animator.isInState(1, "Aim"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.25f);
    EXPECT_EQ(logLinesWith("cannot play"), 3);
    EXPECT_EQ(animator.currentState(7).name, "");
    EXPECT_FALSE(animator.isInState(7, "Idle"));
}

struct ProgressCase {
    const char* label;
    bool loop;
    int frames;
    float normalizedTime;
};

class NormalizedTimeTest : public AnimationTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(NormalizedTimeTest, CountsPlaysAndKeepsCountingPastTheEnd)
{
    const ProgressCase& c = GetParam();
    // Normalized time is not wrapped for a loop: six frames of a one-second clip read 1.5, the
    // same as for a clip played once.
    Animator& animator = animate(oneLayer({{.name = "Wave", .clipLength = 1.0f, .loop = c.loop}}));
    frames(c.frames);
    const PlayingState state = animator.currentState(0);
    EXPECT_EQ(state.name, "Wave");
    EXPECT_EQ(state.loop, c.loop);
    EXPECT_FLOAT_EQ(state.normalizedTime, c.normalizedTime);
}

const ProgressCase progressCases[] = {
    {"OnceHalfway", false, 2, 0.5f}, {"OnceAtTheEnd", false, 4, 1.0f}, {"OncePastTheEnd", false, 6, 1.5f},
    {"LoopHalfway", true, 2, 0.5f},  {"LoopAtOnePlay", true, 4, 1.0f}, {"LoopInTheSecondPlay", true, 6, 1.5f},
};

INSTANTIATE_TEST_SUITE_P(Plays, NormalizedTimeTest, ::testing::ValuesIn(progressCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorPlayTest, TimeRunsWithBothSpeedsOverTheClipLength)
{
    Animator& animator = animate(oneLayer({{.name = "Sprint", .clipLength = 2.0f, .speed = 2.0f}}));
    animator.setSpeed(0.5f);
    frames(4);
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f); // 1 s x 2 x 0.5 / 2 s
    // A negative speed is held at 0, so the animator stands still instead of playing backwards.
    animator.setSpeed(-1.0f);
    EXPECT_FLOAT_EQ(animator.speed(), 0.0f);
    frames(2);
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f);
}

// --- events -----------------------------------------------------------------

struct EventCase {
    const char* label;
    bool loop;
    float clipLength;
    // In plays, not seconds: 0.5 is the middle of the clip whatever its length.
    float eventTime;
    int frames;
    long fires;
};

class EventCrossingTest : public AnimationTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventCrossingTest, FiresOncePerCrossing)
{
    const EventCase& c = GetParam();
    animate(oneLayer(
        {{.name = "Walk", .clipLength = c.clipLength, .loop = c.loop, .events = {event(c.eventTime, "Footstep")}}}));
    frames(c.frames);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Footstep"), c.fires);
}

const EventCase eventCases[] = {
    {"NotBeforeItsTime", false, 1.0f, 0.75f, 2, 0}, {"OncePerPlay", false, 1.0f, 0.5f, 8, 1},
    {"OncePerLoop", true, 1.0f, 0.5f, 10, 3},       {"EveryLoopPassedInOneFrame", true, 0.125f, 0.5f, 1, 2},
    {"AtZeroOnEntry", false, 1.0f, 0.0f, 4, 1},     {"AtZeroOnEntryAndAtEveryLoop", true, 1.0f, 0.0f, 4, 2},
    {"AtTheEndOfThePlay", false, 1.0f, 1.0f, 8, 1},
};

INSTANTIATE_TEST_SUITE_P(Timing, EventCrossingTest, ::testing::ValuesIn(eventCases),
                         [](const auto& info) { return std::string(info.param.label); });

using AnimationEventTest = AnimationTest;

TEST_F(AnimationEventTest, ReachEveryComponentOfTheObjectWithTheOperationInPassingOrder)
{
    // Listed out of order; one frame passes both.
    const std::vector<AnimationEvent> events = {event(0.75f, "Hit", 3), event(0.5f, "Say", std::string("left"))};
    // The clip lasts exactly one frame. Events fire by their time, not their place in the list,
    // and each goes to both listeners on the object before the next one fires.
    Animator& animator = animate(oneLayer({{.name = "Punch", .clipLength = 0.25f, .events = events}}));
    animator.object().add<Listener>(journal, "b");
    world.create("Bystander").add<Listener>(journal, "c");
    frames(1);
    EXPECT_EQ(journal, (Journal{"a:Say left", "b:Say left", "a:Hit 3", "b:Hit 3"}));
}

TEST_F(AnimationEventTest, EntryEventFiresWhenATransitionEntersTheState)
{
    animate(oneLayer({{.name = "Idle", .transitions = {{.to = "Attack", .conditions = {{"Attack", If}}}}},
                      {.name = "Attack", .events = {event(0.0f, "Footstep")}}},
                     {{"Attack", Trigger}}));
    Animator& animator = *listener->get<Animator>();
    // Time passes in Idle first, so the entry event is tied to entering Attack and not to the
    // start of the animator.
    frames(2);
    EXPECT_TRUE(journal.empty());
    animator.setTrigger("Attack");
    frames(3);
    EXPECT_EQ(journal, (Journal{"a:Footstep"}));
}

TEST_F(AnimationEventTest, OperationNoComponentHasIsReportedByTheWorld)
{
    animate(oneLayer({{.name = "Idle", .events = {event(0.5f, "Dance")}}}));
    // This frame reaches 0.25 and must pass quietly; the next reaches the event at 0.5 and throws
    // out of engine.frame.
    frames(1);
    try {
        frames(1);
        ADD_FAILURE() << "an unknown operation must be reported";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Dance\""), std::string::npos) << e.what();
    }
}

TEST_F(AnimationEventTest, HandlerThatDisablesTheAnimatorStopsTheRest)
{
    Animator& animator =
        animate(oneLayer({{.name = "Run", .clipLength = 0.125f, .loop = true, .events = {event(0.5f, "Footstep")}}}));
    listener->onFootstep = [&] { animator.setEnabled(false); };
    frames(3);
    EXPECT_EQ(journal, (Journal{"a:Footstep"})) << "the same frame passed the event twice";
    // The frame's time was added in full before the first event fired: 0.25 s / 0.125 s = 2. The
    // two later frames add nothing.
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 2.0f);
}

TEST_F(AnimationEventTest, HandlerThatPlaysAnotherStateEndsTheOldStatesEvents)
{
    const std::vector<AnimationEvent> events = {event(0.25f, "Footstep"), event(0.75f, "Say", std::string("late"))};
    Animator& animator =
        animate(oneLayer({{.name = "Swing", .clipLength = 0.25f, .events = events}, {.name = "Recover"}}));
    // The same frame passes 0.75 as well, but by then Swing is no longer the playing state. What
    // is left of the frame is not given to Recover, which stays at 0.
    listener->onFootstep = [&] { animator.play("Recover"); };
    frames(1);
    EXPECT_EQ(journal, (Journal{"a:Footstep"}));
    EXPECT_TRUE(animator.isInState(0, "Recover"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.0f);
}

TEST_F(AnimationEventTest, AnimatorAddedByAHandlerWaitsForTheNextFrame)
{
    Animator& first = animate(oneLayer({{.name = "Wave", .events = {event(0.25f, "Footstep")}}}));
    const auto quiet = share(oneLayer({{.name = "Idle"}}));
    Animator* added = nullptr;
    listener->onFootstep = [&] {
        // Enough animators to make the system's list grow while it is being walked.
        for (int i = 0; i < 16; ++i)
            added = &world.create("Late").add<Animator>(quiet);
    };
    // The event lies at 0.25 in a clip that does not loop, so the handler runs in this frame and
    // not in the next.
    frames(1);
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->currentState(0).normalizedTime, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(added->currentState(0).normalizedTime, 0.25f);
    // The first animator must neither lose nor repeat a step when the list grows under it: two
    // frames make 0.5.
    EXPECT_FLOAT_EQ(first.currentState(0).normalizedTime, 0.5f);
}

TEST_F(AnimationEventTest, HandlerThatClearsTheSceneIsSurvived)
{
    const auto controller =
        share(oneLayer({{.name = "Run", .clipLength = 0.125f, .loop = true, .events = {event(0.5f, "Footstep")}}}));
    for (const char* name : {"First", "Second"}) {
        SceneObject& runner = world.create(name);
        // Both runners would pass the event in the first frame, but the first one's handler
        // destroys the second before its turn. The journal belongs to the fixture and outlives
        // them.
        runner.add<Listener>(journal, name).onFootstep = [&] { world.destroyScene(); };
        runner.add<Animator>(controller);
    }
    // The second frame checks that the engine also steps with nothing left.
    frames(2);
    EXPECT_EQ(journal, (Journal{"First:Footstep"}));
    EXPECT_TRUE(world.objects().empty());
}

// --- inverse kinematics -----------------------------------------------------

using AnimatorIkTest = AnimationTest;

TEST_F(AnimatorIkTest, PassRunsEveryFrameOnIkLayersForLiveComponents)
{
    AnimatorController controller;
    controller.layers = {
        {.name = "Base", .states = {{.name = "Idle"}}},
        {.name = "Upper", .states = {{.name = "Aim"}}, .ikPass = true},
        {.name = "Hands", .ikPass = true},
    };
    Animator& animator = animate(std::move(controller));
    animator.object().add<Listener>(journal, "off").setEnabled(false);
    frames(2);
    // Base has no pass, and Hands gets one although it has no states. Layers run in ascending
    // order within a frame, and the disabled listener hears nothing.
    EXPECT_EQ(journal, (Journal{"a:IK 1", "a:IK 2", "a:IK 1", "a:IK 2"}));
}

TEST_F(AnimatorIkTest, GoalsAreKeptPerLimbWithWeightsClamped)
{
    Animator& animator = animate(oneLayer({{.name = "Idle"}}));
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    animator.setIKPosition(AvatarGoal::LeftHand, {1, 2, 3});
    animator.setIKRotation(AvatarGoal::LeftHand, turned);
    // Weights are held between 0 and 1: 1.5 becomes 1 and -0.5 becomes 0. A goal that was never
    // set, like RightHand below, reads as zero position and zero weight.
    animator.setIKPositionWeight(AvatarGoal::LeftHand, 1.5f);
    animator.setIKRotationWeight(AvatarGoal::LeftHand, 0.25f);
    animator.setIKPositionWeight(AvatarGoal::RightFoot, -0.5f);
    animator.setIKRotationWeight(AvatarGoal::RightFoot, 0.75f);

    EXPECT_EQ(animator.getIKPosition(AvatarGoal::LeftHand), glm::vec3(1, 2, 3));
    EXPECT_EQ(animator.getIKRotation(AvatarGoal::LeftHand), turned);
    EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(animator.getIKRotationWeight(AvatarGoal::LeftHand), 0.25f);
    EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarGoal::RightFoot), 0.0f);
    EXPECT_FLOAT_EQ(animator.getIKRotationWeight(AvatarGoal::RightFoot), 0.75f);
    EXPECT_EQ(animator.getIKPosition(AvatarGoal::RightHand), glm::vec3(0));
    EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarGoal::RightHand), 0.0f);
}

// --- when animators stand still ---------------------------------------------

AnimatorController steppingController()
{
    AnimatorController controller;
    controller.layers = {{.name = "Legs",
                          .states = {{.name = "Walk", .loop = true, .events = {event(0.5f, "Footstep")}}},
                          .ikPass = true}};
    return controller;
}

struct HaltCase {
    const char* label;
    std::function<void(Animator&)> halt;
    std::function<void(Animator&)> resume;
};

class AnimatorHaltTest : public AnimationTest, public ::testing::WithParamInterface<HaltCase> {};

TEST_P(AnimatorHaltTest, NeitherAdvancesNorFiresNorRunsIkUntilResumed)
{
    SceneObject& parent = world.create("Gang");
    Animator& animator = animate(steppingController());
    // Only the ParentInactive case needs this parent; the others keep it so that one test body
    // serves all.
    animator.object().setParent(&parent);
    GetParam().halt(animator);
    // Holds before a frame has run, so halting takes the animator out of the system straight away.
    EXPECT_FALSE(engine.animation().contains(animator));
    frames(4);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.0f);

    GetParam().resume(animator);
    EXPECT_TRUE(engine.animation().contains(animator));
    frames(2);
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f);
    // The first frame only reaches 0.25 and runs the IK pass. The second reaches 0.5, and the
    // event comes before that frame's pass.
    EXPECT_EQ(journal, (Journal{"a:IK 0", "a:Footstep", "a:IK 0"}));
}

const HaltCase haltCases[] = {
    {"AnimatorDisabled", [](Animator& a) { a.setEnabled(false); }, [](Animator& a) { a.setEnabled(true); }},
    {"ObjectInactive", [](Animator& a) { a.object().setActive(false); },
     [](Animator& a) { a.object().setActive(true); }},
    {"ParentInactive", [](Animator& a) { a.object().parent()->setActive(false); },
     [](Animator& a) { a.object().parent()->setActive(true); }},
};

INSTANTIATE_TEST_SUITE_P(Halts, AnimatorHaltTest, ::testing::ValuesIn(haltCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimationTest, TimeScaleZeroFreezesTimeEventsAndTransitionsButNotIk)
{
    AnimatorController controller = steppingController();
    controller.parameters = {{"Stop", Trigger}};
    controller.layers[0].states.push_back({.name = "Stand"});
    controller.layers[0].states[0].transitions = {{.to = "Stand", .conditions = {{"Stop", If}}}};
    Animator& animator = animate(std::move(controller));
    frames(1);
    engine.clock().setTimeScale(0.0f);
    journal.clear();
    // Set while time stands still, the trigger is kept, and the first frame after time runs again
    // takes the transition.
    animator.setTrigger("Stop");
    frames(4);
    EXPECT_TRUE(animator.isInState(0, "Walk"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.25f);
    // Four copies of the entry, one for each frozen frame; a footstep or a missed pass would break
    // the match.
    EXPECT_EQ(journal, (Journal(4, "a:IK 0")));

    engine.clock().setTimeScale(1.0f);
    frames(1);
    EXPECT_TRUE(animator.isInState(0, "Stand"));
}

// --- controller wiring ------------------------------------------------------

struct WiringCase {
    const char* label;
    // Makes a single change to a sound controller, so exactly one problem is expected.
    std::function<void(AnimatorController&)> breakIt;
    const char* problem;
};

class ControllerProblemTest : public ::testing::TestWithParam<WiringCase> {};

AnimatorController soundController()
{
    return oneLayer(
        {{.name = "Idle", .transitions = {{.to = "Run", .conditions = {{"Speed", Greater, 0.1f}}}}}, {.name = "Run"}},
        {{"Speed", Float}});
}

TEST(ControllerProblems, SoundControllerHasNone) { EXPECT_TRUE(controllerProblems(soundController()).empty()); }

TEST_P(ControllerProblemTest, IsFound)
{
    AnimatorController controller = soundController();
    GetParam().breakIt(controller);
    const auto problems = controllerProblems(controller);
    // Stops the test unless exactly one problem was found, since the next line reads the first.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
}

const WiringCase wiringCases[] = {
    {"TransitionToMissingState", [](AnimatorController& c) { c.layers[0].states[0].transitions[0].to = "Fly"; },
     "missing state \"Fly\""},
    {"AnyStateToMissingState", [](AnimatorController& c) { c.layers[0].anyStateTransitions = {{.to = "Fly"}}; },
     "from any state to missing state \"Fly\""},
    {"MissingParameter", [](AnimatorController& c) { c.parameters[0].name = "Velocity"; },
     "missing parameter \"Speed\""},
    {"ModeThatNeverHolds",
     [](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions[0].mode = Equals; }, "never holds"},
    {"MissingDefaultState", [](AnimatorController& c) { c.layers[0].defaultState = "Sit"; },
     "missing default state \"Sit\""},
    {"NoClipLength", [](AnimatorController& c) { c.layers[0].states[1].clipLength = 0.0f; },
     "\"Run\" has no clip length"},
};

INSTANTIATE_TEST_SUITE_P(Wiring, ControllerProblemTest, ::testing::ValuesIn(wiringCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimationTest, ControllerProblemsAreLoggedOnceHoweverManyAnimatorsShareIt)
{
    AnimatorController broken = soundController();
    broken.layers[0].defaultState = "Sit";
    const auto shared = share(std::move(broken));
    for (int i = 0; i < 3; ++i)
        world.create("Thug").add<Animator>(shared);
    EXPECT_EQ(logLinesWith("missing default state"), 1);
    // Copies the controller, so it is a new object with equal content: the log is limited by
    // object, not by content.
    world.create("Thug").add<Animator>(share(*shared));
    EXPECT_EQ(logLinesWith("missing default state"), 2) << "another controller with the same mistake";
}

// --- root motion --------------------------------------------------------------

using AnimatorRootMotionTest = AnimationTest;

TEST_F(AnimatorRootMotionTest, TheBaseLayersPlayingStateCarriesTheObjectAlongItsOwnAxes)
{
    AnimatorController controller =
        oneLayer({{.name = "Idle", .loop = true, .transitions = {{.to = "Walk", .conditions = {{"Walking", If}}}}},
                  {.name = "Walk",
                   .loop = true,
                   .speed = 2.0f,
                   .transitions = {{.to = "Idle", .conditions = {{"Walking", IfNot}}}},
                   .rootMotion = {0, 0, 1.5f}}},
                 {{"Walking", Bool}});
    // An upper layer's motion is not the body's.
    controller.layers.push_back({.name = "Upper", .states = {{.name = "Wave", .loop = true, .rootMotion = {5, 0, 0}}}});
    Animator& animator = animate(std::move(controller));
    SceneObject& hero = animator.object();
    hero.transform().setRotation(fromEulerDegrees({0, 90, 0}));
    animator.setApplyRootMotion(true);
    frames(4);
    EXPECT_EQ(hero.transform().position(), glm::vec3(0.0f)) << "idle carries nothing";

    animator.setBool("Walking", true);
    frames(4);
    // Entered on the first of the four frames: 1.5 a second, played twice as fast, along +x.
    glm::vec3 at = hero.transform().position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);

    animator.setApplyRootMotion(false);
    frames(4);
    EXPECT_EQ(hero.transform().position(), at) << "with root motion off the clip moves nothing";
}

} // namespace
} // namespace dt::test
