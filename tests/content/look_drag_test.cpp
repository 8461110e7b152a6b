#include "content/content.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "player/gun_switch.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;
constexpr float dragLength = 240.0f;

// One way of drawing the same rightward drag over the look panel.
struct DragCase {
    const char* label;
    float frame; // seconds a frame lasts
    int framesMoving; // frames over which the finger covers the drag
    int movesPerFrame; // finger reports within one frame
    int restEvery; // a frame without movement after this many moving ones (0: none)
    bool running; // the other thumb holds the stick forward
    bool aiming; // a pistol drawn and aimed
    glm::vec2 start{760, 420};
};

const DragCase dragCases[] = {
    {"SixtyFramesASecondSteady", 1.0f / 60, 24, 1, 0, false, false},
    {"ThirtyFramesASecond", 1.0f / 30, 24, 1, 0, false, false},
    {"HundredFortyFourFramesASecond", 1.0f / 144, 24, 1, 0, false, false},
    {"QuickFlick", 1.0f / 60, 4, 1, 0, false, false},
    {"SlowDrag", 1.0f / 60, 120, 1, 0, false, false},
    {"ManyReportsAFrame", 1.0f / 60, 12, 5, 0, false, false},
    {"FingerRestsOnTheWay", 1.0f / 60, 24, 1, 4, false, false},
    {"WhileRunning", 1.0f / 60, 24, 1, 0, true, false},
    {"WhileRunningAtThirty", 1.0f / 30, 24, 1, 0, true, false},
    {"WhileAiming", 1.0f / 60, 24, 1, 0, false, true},
    {"WhileRunningAndAimingSlowly", 1.0f / 60, 90, 1, 0, true, true},
    // Begun beside the jump button and drawn across it to the screen's edge.
    {"AcrossTheJumpButton", 1.0f / 60, 24, 1, 0, false, false, {1000, 330}},
};

// The view's turn, in degrees, from a drag of `dragLength` over the look
// panel of a fresh open world, drawn as `how` says.
float turnOfDrag(const DragCase& how)
{
    Engine engine{};
    registerContent(engine);
    if (!engine.scenes().load(gameplayScene))
        return 0.0f;
    playFrames(engine, 5);
    ThirdPersonCamera* view = engine.world().findComponent<ThirdPersonCamera>();
    if (!view)
        return 0.0f;
    Input& input = engine.input();
    if (how.aiming) {
        GunSwitch* weapons = engine.world().findComponent<GunSwitch>();
        engine.world().call(*weapons, "Gun1");
        engine.world().call(*weapons, "GunAiming");
    }
    const glm::vec2 stick{200, 200};
    if (how.running) {
        input.beginTouch(1, stick);
        playFrames(engine, 1, how.frame);
        input.moveTouch(1, stick + glm::vec2(0, 140));
    }
    // Time for the stance and the run to settle before the drag.
    playFrames(engine, 30, how.frame);
    glm::vec2 finger = how.start;
    input.beginTouch(2, finger);
    playFrames(engine, 1, how.frame);
    float turned = 0.0f;
    float last = view->yaw();
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            playFrames(engine, 1, how.frame);
            turned += std::remainder(view->yaw() - last, 360.0f);
            last = view->yaw();
        }
    };
    const float step = dragLength / static_cast<float>(how.framesMoving * how.movesPerFrame);
    for (int f = 0; f < how.framesMoving; ++f) {
        for (int m = 0; m < how.movesPerFrame; ++m) {
            finger.x += step;
            input.moveTouch(2, finger);
        }
        play(1);
        if (how.restEvery > 0 && (f + 1) % how.restEvery == 0)
            play(1);
    }
    input.endTouch(2);
    // Whatever turns after the finger is up belongs to this drag's turn too.
    play(30);
    return turned;
}

class LookDragTest : public ::testing::TestWithParam<DragCase> {};

// One length of drag turns the view by one angle, however and whenever it is
// drawn: no frame-rate dependence, no acceleration, no turn of the camera's
// own adding to or taking from it.
TEST_P(LookDragTest, TheSameDragLengthTurnsTheViewByTheSameAngle)
{
    const float expected = turnOfDrag(dragCases[0]);
    ASSERT_GT(expected, 30.0f) << "a drag over the look panel turns the view";
    EXPECT_NEAR(turnOfDrag(GetParam()), expected, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(LookDrag, LookDragTest, ::testing::ValuesIn(dragCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace dt::test
