#include "app/input_mapping.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(DesktopInputMapping, WindowPointsBecomeScreenPixelsFromTheBottom)
{
    EXPECT_EQ(windowToScreen({0, 0}, {1280, 720}, {1280, 720}), glm::vec2(0, 720));
    // The y axis is turned over: 720 - 700 = 20.
    EXPECT_EQ(windowToScreen({100, 700}, {1280, 720}, {1280, 720}), glm::vec2(100, 20));
    // A high-density display: twice the pixels of the window's points.
    EXPECT_EQ(windowToScreen({100, 700}, {1280, 720}, {2560, 1440}), glm::vec2(200, 40));
    // Finger positions are fractions of the screen: 0.25 * 800 = 200, and (1 - 0.25) * 600 = 450.
    EXPECT_EQ(fingerToScreen({0.25f, 0.25f}, {800, 600}), glm::vec2(200, 450));
}

TEST(DesktopInputMapping, KeysMakeAxesThatCancelInPairs)
{
    KeyboardAxes keys;
    using Key = KeyboardAxes::Key;
    struct Step {
        Key key;
        bool down;
        bool changed;
        glm::vec2 axes;
    };
    const Step steps[] = {
        {Key::Up, true, true, {0, 1}},    {Key::Up, true, false, {0, 1}},     {Key::Left, true, true, {-1, 1}},
        {Key::Right, true, true, {0, 1}}, {Key::Left, false, true, {1, 1}},   {Key::Down, true, true, {1, 0}},
        {Key::Up, false, true, {1, -1}},  {Key::Right, false, true, {0, -1}}, {Key::Down, false, true, {0, 0}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(keys.set(s.key, s.down), s.changed);
        EXPECT_EQ(keys.value(), s.axes);
    }
}

TEST(DesktopInputMapping, FingersGetTheLowestFreeIdAfterTheMouse)
{
    FingerIds ids;
    EXPECT_EQ(ids.press(7001), 1);
    EXPECT_EQ(ids.press(42), 2);
    EXPECT_EQ(ids.press(7001), 1) << "a finger already down keeps its id";
    EXPECT_EQ(ids.release(7001), 1);
    EXPECT_FALSE(ids.find(7001));
    // Id 1 was freed above, so the new finger takes it while finger 42 keeps 2.
    EXPECT_EQ(ids.press(9), 1);
    EXPECT_EQ(ids.find(42), 2);
    EXPECT_FALSE(ids.release(123));
}

} // namespace
} // namespace dt::test
