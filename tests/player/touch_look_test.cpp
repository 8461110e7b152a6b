#include "player_fixture.h"

#include "platform/character/camera_axis_input.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/pointer_script.h"
#include "platform/ui/ui_rect.h"
#include "player/camera_input_feeder.h"
#include "player/touch_field.h"

namespace dt::test {
namespace {

// The panel spans x from 640 to 1280, so x = 1000 lands on it and x = 200 misses it.
constexpr glm::vec2 onPanel{1000, 300};
constexpr glm::vec2 offPanel{200, 300};

// The look panel on the right half of a 1280x720 screen and the feeder that
// reads it; fingers are fed into Input as the front end feeds them.
class TouchLookTest : public PlayerTest {
protected:
    void SetUp() override
    {
        world.build([&] {
            SceneObject& root = world.create("Canvas");
            root.add<Canvas>();
            SceneObject& panelObject = world.create("LookPanel", &root);
            auto& rect = panelObject.add<UiRect>();
            rect.anchorMin = {0.5f, 0.0f};
            rect.anchorMax = {1.0f, 1.0f};
            rect.size = {0.0f, 0.0f};
            panelObject.add<Image>().colour = {0, 0, 0, 0};
            panel = &panelObject.add<TouchField>();
            feeder = &world.create("CameraInputFeeder").add<CameraInputFeeder>();
            feeder->_touchInput = *panel;
        });
        frame();
    }
    // Without this a later test could still read its axes through a feeder whose world is gone.
    void TearDown() override { camera_input::setAxisProvider({}); }

    void down(int finger, glm::vec2 at)
    {
        engine.input().beginTouch(finger, at);
        frame();
    }
    void move(int finger, glm::vec2 delta)
    {
        glm::vec2 at{};
        for (const Touch& t : engine.input().touches())
            if (t.fingerId == finger)
                at = t.position;
        engine.input().moveTouch(finger, at + delta);
        frame();
    }
    void up(int finger)
    {
        engine.input().endTouch(finger);
        frame();
    }
    glm::vec2 look()
    {
        return {camera_input::axis(engine.input(), "Mouse X"), camera_input::axis(engine.input(), "Mouse Y")};
    }

    TouchField* panel = nullptr;
    CameraInputFeeder* feeder = nullptr;
};

// The expected look is the delta scaled to length 1 and divided by 3: {3, 4} has length 5, giving
// {0.6, 0.8} and then about {0.2, 0.267}.
struct DragCase {
    const char* label;
    glm::vec2 delta;
    glm::vec2 look;
};

// The drag's direction at its speed: ten pixels in a frame of 1/60 s is the
// full axis, divided by the sensitivity of 3.
const DragCase dragCases[] = {
    {"TenPixelsRight", {10, 0}, {1.0f / 3, 0}},     {"AFastSwipeRightLooksFaster", {240, 0}, {24.0f / 3, 0}},
    {"OnePixelRightBarely", {1, 0}, {0.1f / 3, 0}}, {"Down", {0, -10}, {0, -1.0f / 3}},
    {"Slanted", {6, 8}, {0.6f / 3, 0.8f / 3}},
};

class TouchLookDragTest : public TouchLookTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TouchLookDragTest, TheDragDirectionIsTheLookWhileTheFingerMoves)
{
    const DragCase& c = GetParam();
    down(1, onPanel);
    move(1, c.delta);
    EXPECT_NEAR(look().x, c.look.x, 1e-5f);
    EXPECT_NEAR(look().y, c.look.y, 1e-5f);
    // A second equal move must leave the value at the same level, so drags do not add up.
    move(1, c.delta);
    EXPECT_NEAR(look().x, c.look.x, 1e-5f) << "held while the finger keeps moving";
    EXPECT_TRUE(panel->touching());
}

INSTANTIATE_TEST_SUITE_P(TouchLook, TouchLookDragTest, ::testing::ValuesIn(dragCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The turn a drag gives: the look axis summed over the frames it lasts.
TEST_F(TouchLookTest, OneDragLengthTurnsOneAngleHoweverFastItIsDrawn)
{
    auto turnOf = [&](int frames, float pixels) {
        down(1, onPanel);
        float turned = 0.0f;
        for (int i = 0; i < frames; ++i) {
            move(1, {pixels / frames, 0});
            turned += look().x / 60.0f;
        }
        up(1);
        return turned;
    };
    const float quick = turnOf(4, 200.0f);
    const float slow = turnOf(40, 200.0f);
    EXPECT_GT(quick, 0.0f);
    EXPECT_NEAR(slow, quick, quick * 1e-3f);
    EXPECT_NEAR(turnOf(10, 400.0f), 2.0f * quick, quick * 1e-3f) << "twice the length, twice the turn";
}

TEST_F(TouchLookTest, ATapWithoutMovementLooksNowhere)
{
    down(1, onPanel);
    EXPECT_EQ(look(), glm::vec2(0, 0));
    EXPECT_TRUE(panel->touching());
    up(1);
    EXPECT_FALSE(panel->touching());
}

TEST_F(TouchLookTest, LiftingStopsAtOnceAndRestingStopsAtTheNextPhysicsStep)
{
    down(1, onPanel);
    move(1, {5, 0});
    engine.input().endTouch(1);
    engine.pointers().follow(engine.input()); // the release, before any physics step
    EXPECT_EQ(look(), glm::vec2(0, 0));
    EXPECT_FALSE(panel->touching());
    frame();

    down(2, onPanel);
    move(2, {5, 0});
    ASSERT_GT(look().x, 0.0f);
    // Two frames of 1/60 s hold at least one physics step of 1/50 s.
    frames(2);
    EXPECT_EQ(look(), glm::vec2(0, 0)) << "a resting finger stops the look";
    move(2, {0, 10});
    EXPECT_NEAR(look().y, 1.0f / 3, 1e-5f) << "moving again looks again";
}

TEST_F(TouchLookTest, AnotherFingerRestingElsewhereDoesNotStopTheLook)
{
    down(1, offPanel); // the joystick's finger, say, held still
    down(2, onPanel);
    for (int i = 0; i < 6; ++i) {
        move(2, {10, 0});
        EXPECT_NEAR(look().x, 1.0f / 3, 1e-5f) << "frame " << i;
    }
    up(1);
    move(2, {10, 0});
    EXPECT_NEAR(look().x, 1.0f / 3, 1e-5f);
    frames(2);
    EXPECT_EQ(look(), glm::vec2(0, 0)) << "the panel's own finger resting still stops it";
}

TEST_F(TouchLookTest, EveryOtherAxisComesFromTheEngineUnchanged)
{
    engine.input().setAxis("Horizontal", 0.7f);
    engine.input().setAxis("Mouse X", 0.9f);
    EXPECT_FLOAT_EQ(feeder->GetInputAxis("Horizontal"), 0.7f);
    EXPECT_FLOAT_EQ(camera_input::axis(engine.input(), "Horizontal"), 0.7f);
    EXPECT_FLOAT_EQ(camera_input::axis(engine.input(), "No such axis"), 0.0f);
    EXPECT_FLOAT_EQ(camera_input::axis(engine.input(), "Mouse X"), 0.0f)
        << "the mapped look axes are the panel's alone";
}

TEST_F(TouchLookTest, SensitivitiesDivideAndTheMappedNamesCanChange)
{
    feeder->_touchSpeedSensitivityX = 6.0f;
    feeder->_touchXMapTo = "Look X";
    engine.input().setAxis("Mouse X", 0.25f);
    down(1, onPanel);
    move(1, {10, 0});
    EXPECT_FLOAT_EQ(camera_input::axis(engine.input(), "Look X"), 1.0f / 6);
    EXPECT_FLOAT_EQ(camera_input::axis(engine.input(), "Mouse X"), 0.25f) << "no longer mapped: passed through";
}

TEST_F(TouchLookTest, APanelLeftOutOrAFeederGoneLeavesTheEnginesAxes)
{
    engine.input().setAxis("Mouse X", 0.5f);
    down(1, onPanel);
    move(1, {2, 0});
    feeder->_touchInput = nullptr;
    EXPECT_EQ(camera_input::axis(engine.input(), "Mouse X"), 0.0f);
    world.destroy(feeder->object());
    frame();
    EXPECT_EQ(camera_input::axis(engine.input(), "Mouse X"), 0.5f) << "a destroyed feeder is no longer asked";
}

TEST_F(TouchLookTest, TheLatestFeederToStartIsTheProvider)
{
    TouchField* second = nullptr;
    world.build([&] {
        // This panel has no rect or canvas, so the events below go straight to its object instead
        // of through a finger on the screen.
        SceneObject& other = world.create("OtherPanel");
        second = &other.add<TouchField>();
        world.create("OtherFeeder").add<CameraInputFeeder>()._touchInput = *second;
    });
    // The fixture's feeder started during SetUp, so the new one starts later, in this frame, and
    // takes over as provider.
    frame();
    // A scripted gesture has no touch behind it, so its release is what stops it.
    pointerDown(second->object(), {0, 0});
    drag(second->object(), {0, 10});
    EXPECT_NEAR(look().y, 1.0f / 3, 1e-5f);
    pointerUp(second->object());
    EXPECT_EQ(look(), glm::vec2(0, 0));
}

} // namespace
} // namespace dt::test
