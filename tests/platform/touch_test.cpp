#include "recorder.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/touch/shared_place.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr glm::vec2 padCentre{200, 200};
constexpr float padRadius = 100.0f;
constexpr glm::vec2 fireCentre{1100, 150};

// A 1280x720 screen, one reference unit a pixel: a joystick pad at the lower
// left and a hold button at the lower right, driven by fingers fed into Input.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.build([&] {
            SceneObject& root = world.create("Canvas");
            root.add<Canvas>();
            SceneObject& pad = box("Pad", root, padCentre, glm::vec2(2 * padRadius));
            knob = &box("Knob", pad, {0, 0}, {40, 40});
            // Anchored to the pad's centre instead of its corner, the knob has an offset that can
            // be compared directly with the finger's distance from padCentre.
            knob->get<UiRect>()->anchorMin = knob->get<UiRect>()->anchorMax = glm::vec2(0.5f);
            // The knob lies over the middle of the pad; ignoring pointers, it leaves the pad
            // itself as the object a finger there hits.
            knob->get<Image>()->pointerTarget = false;
            stick = &pad.add<TouchJoystick>();
            stick->knob = *knob;
            SceneObject& fire = box("Fire", root, fireCentre, {120, 120});
            fireButton = &fire.add<HoldButton>();
            Recorder& r = world.create("Target").add<Recorder>(journal, "r");
            fireButton->onPress.push_back({r, "Ping", {}});
            fireButton->onRelease.push_back({r, "Count", 0});
        });
        // Setup gets a frame of its own and the journal is emptied after it, so a test sees only
        // what its own fingers caused.
        frame();
        journal.clear();
    }

    SceneObject& box(const std::string& name, SceneObject& parent, glm::vec2 centre, glm::vec2 size)
    {
        SceneObject& o = world.create(name, &parent);
        auto& rect = o.add<UiRect>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        rect.offset = centre;
        rect.size = size;
        o.add<Image>();
        return o;
    }
    void frame() { playFrames(engine, 1); }
    void down(int finger, glm::vec2 at)
    {
        input.beginTouch(finger, at);
        frame();
    }
    void move(int finger, glm::vec2 at)
    {
        input.moveTouch(finger, at);
        frame();
    }
    void up(int finger)
    {
        input.endTouch(finger);
        frame();
    }
    glm::vec2 axes() const { return {input.axis("Horizontal"), input.axis("Vertical")}; }
    glm::vec2 knobOffset() const { return knob->get<UiRect>()->offset; }

    // Declared before the engine and so destroyed after it, because the Recorder living in the
    // world writes here. The world and input references below need the engine to exist first.
    std::vector<std::string> journal;
    Engine engine{};
    World& world = engine.world();
    Input& input = engine.input();
    TouchJoystick* stick = nullptr;
    SceneObject* knob = nullptr;
    HoldButton* fireButton = nullptr;
};

// One finger position and what it must give. At (0, 50) the finger is at 0.5 of the radius, so the
// value is 0.35 / 0.85, about 0.41. At (12, -8) its distance is about 14.4, under the dead zone's
// 15, so the value is zero although the knob still follows.
struct StickCase {
    const char* label;
    glm::vec2 offset; // of the finger from the pad's centre
    glm::vec2 value;
    glm::vec2 knob;
};

// The dead zone is 0.15 of the radius; beyond it the value grows from zero.
const StickCase stickCases[] = {
    {"AtTheCentreNothing", {0, 0}, {0, 0}, {0, 0}},
    {"InsideTheDeadZoneNothing", {12, -8}, {0, 0}, {12, -8}},
    {"HalfwayUpPastTheDeadZone", {0, 50}, {0, (0.5f - 0.15f) / 0.85f}, {0, 50}},
    {"AtTheRimFull", {100, 0}, {1, 0}, {100, 0}},
    {"LeftAtTheRimFull", {-100, 0}, {-1, 0}, {-100, 0}},
    {"BeyondTheRimClamped", {300, 0}, {1, 0}, {100, 0}},
    {"DiagonallyBeyondTheRimStillUnitLength", {300, -300}, {0.70710678f, -0.70710678f}, {70.710678f, -70.710678f}},
};

class TouchJoystickTest : public TouchControlsTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(TouchJoystickTest, AFingerDraggedOnThePadSteersTheMovementAxes)
{
    const StickCase& c = GetParam();
    // The finger lands inside the pad and then moves, since several cases end on or past the rim,
    // where a first touch would not hit the pad. It also makes the checked value come from the
    // move, not the landing.
    down(1, padCentre + glm::vec2(30, 30));
    move(1, padCentre + c.offset);
    EXPECT_NEAR(axes().x, c.value.x, 1e-4f);
    EXPECT_NEAR(axes().y, c.value.y, 1e-4f);
    EXPECT_NEAR(stick->value().x, c.value.x, 1e-4f);
    EXPECT_NEAR(knobOffset().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knobOffset().y, c.knob.y, 1e-3f);
    EXPECT_TRUE(stick->held());
}

INSTANTIATE_TEST_SUITE_P(TouchControls, TouchJoystickTest, ::testing::ValuesIn(stickCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TouchControlsTest, TheFingerComingUpReleasesTheStickAndTheKeysShowAgain)
{
    input.setAxis("Vertical", 1.0f); // a key held underneath
    down(1, padCentre + glm::vec2(-100, 0));
    ASSERT_TRUE(stick->held());
    // The finger overrides both axes: Vertical reads 0 here, although the key underneath still
    // holds it at 1.
    EXPECT_EQ(axes(), glm::vec2(-1, 0)) << "the finger rules while it is down";
    up(1);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(axes(), glm::vec2(0, 1));
    EXPECT_EQ(knobOffset(), glm::vec2(0, 0));
    // A further frame must not bring back the old value once the finger is gone.
    frame();
    EXPECT_EQ(stick->value(), glm::vec2(0, 0));
}

TEST_F(TouchControlsTest, ACancelledTouchOrAHiddenPadLetsGoToo)
{
    down(1, padCentre + glm::vec2(90, 0));
    ASSERT_TRUE(stick->held());
    input.cancelTouch(1);
    frame();
    EXPECT_EQ(axes(), glm::vec2(0, 0));

    // A new finger can take the pad, which shows that the cancelled one no longer holds it.
    down(2, padCentre + glm::vec2(0, 90));
    ASSERT_TRUE(stick->held());
    // No frame runs between hiding the pad and the checks, so the release has to happen as part of
    // the deactivation.
    stick->object().setActive(false);
    EXPECT_EQ(axes(), glm::vec2(0, 0)) << "a hidden pad never hears its finger come up";
    EXPECT_FALSE(stick->held());
}

TEST_F(TouchControlsTest, ASecondFingerOnAHeldPadDoesNotTakeItOver)
{
    down(1, padCentre + glm::vec2(50, 0));
    move(1, padCentre + glm::vec2(100, 0));
    // The second finger lands on the pad and pulls fully left; had it any say, Horizontal would
    // leave 1.
    down(2, padCentre + glm::vec2(0, -90));
    move(2, padCentre + glm::vec2(-100, 0));
    EXPECT_EQ(axes(), glm::vec2(1, 0));
    up(2);
    EXPECT_EQ(axes(), glm::vec2(1, 0)) << "only the steering finger's up releases";
    up(1);
    EXPECT_EQ(axes(), glm::vec2(0, 0));
}

TEST_F(TouchControlsTest, TwoFingersEachDoTheirOwnJobAndLiftingOneReleasesOnlyWhatItHeld)
{
    down(1, padCentre);
    move(1, padCentre + glm::vec2(0, 100));
    down(2, fireCentre);
    EXPECT_TRUE(fireButton->held());
    EXPECT_EQ(axes(), glm::vec2(0, 1));
    move(1, padCentre + glm::vec2(100, 0));
    EXPECT_EQ(axes(), glm::vec2(1, 0)) << "the stick follows its finger while another holds fire";
    EXPECT_TRUE(fireButton->held());

    up(2);
    EXPECT_FALSE(fireButton->held());
    EXPECT_EQ(axes(), glm::vec2(1, 0));
    // One line for the press and one for the release: the frames in between, with fire held, add
    // nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Ping", "r:Count 0"}));
    up(1);
    EXPECT_EQ(axes(), glm::vec2(0, 0));
}

TEST_F(TouchControlsTest, FireLetGoByCodeStopsOnceAndTheFingerLiftingAfterDoesNothingMore)
{
    down(1, fireCentre);
    ASSERT_TRUE(fireButton->held());
    // Releases by method name while the finger is still down. The call returns true here and again
    // below when nothing is held, so its result does not tell whether a release took place.
    EXPECT_TRUE(world.call(*fireButton, "Release"));
    EXPECT_FALSE(fireButton->held());
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Ping", "r:Count 0"}));
    up(1);
    EXPECT_TRUE(world.call(*fireButton, "Release"));
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Ping", "r:Count 0"})) << "nothing was held any more";
}

TEST_F(TouchControlsTest, SharedPlaceHidesTheYielderWhileTheTakerIsShown)
{
    SceneObject* taker = nullptr;
    SceneObject* yielder = nullptr;
    SharedPlace* place = nullptr;
    world.build([&] {
        SceneObject& holder = world.create("Holder");
        taker = &world.create("Taker", &holder);
        taker->setActive(false);
        yielder = &world.create("Yielder", &holder);
        place = &holder.add<SharedPlace>();
        place->taker = *taker;
        place->yielder = *yielder;
    });
    frame();
    EXPECT_TRUE(yielder->activeSelf());
    taker->setActive(true);
    frame();
    EXPECT_FALSE(yielder->activeSelf());
    taker->setActive(false);
    frame();
    EXPECT_TRUE(yielder->activeSelf());
    // Shown again before it is destroyed, so the yielder is hidden at that moment and the last
    // check proves that it comes back.
    taker->setActive(true);
    frame();
    world.destroy(*taker);
    // Two frames pass before the check, so the yielder is not required to return in the very first
    // frame after the destruction.
    frame();
    frame();
    EXPECT_TRUE(yielder->activeSelf()) << "with the taker gone the place is the yielder's";
}

} // namespace
} // namespace dt::test
