#include "content/content.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;

struct ScreenSize {
    int width;
    int height;
};

const ScreenSize screens[] = {{1280, 720}, {960, 540},  {1920, 1080}, {2400, 1080},
                              {1280, 576}, {1024, 768}, {2048, 1536}};

class CallPanelPlaceTest : public ::testing::TestWithParam<ScreenSize> {};

bool overlap(const PixelRect& a, const PixelRect& b)
{
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

bool inside(const SceneObject& object, const SceneObject& panel)
{
    return &object == &panel || object.isDescendantOf(panel);
}

// The ringing phone's panel leaves the player's controls and his map in
// sight and in reach: the weapon row, the thumb buttons, the joystick.
TEST_P(CallPanelPlaceTest, TheIncomingCallCoversNoControlAndNotTheMap)
{
    Engine engine{};
    registerContent(engine);
    engine.screen().setSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(engine.scenes().load(gameplayScene));
    playFrames(engine, 5);
    SceneObject* call = engine.world().findAny("IncomingCallPanel");
    ASSERT_NE(call, nullptr);
    call->setActive(true);
    playFrames(engine, 1);
    const PixelRect panel = layoutRectOf(*call);
    std::vector<const SceneObject*> shown;
    auto collect = [&](const auto& components) {
        for (const auto* c : components)
            if (c->activeAndEnabled() && !inside(c->object(), *call))
                shown.push_back(&c->object());
    };
    collect(engine.world().findComponents<Button>());
    collect(engine.world().findComponents<HoldButton>());
    collect(engine.world().findComponents<TouchJoystick>());
    shown.push_back(engine.world().findAny("MiniMap"));
    ASSERT_GT(shown.size(), 8u);
    for (const SceneObject* piece : shown) {
        ASSERT_NE(piece, nullptr);
        SCOPED_TRACE(piece->name());
        EXPECT_FALSE(overlap(layoutRectOf(*piece), panel));
    }
}

INSTANTIATE_TEST_SUITE_P(CallPanelPlace, CallPanelPlaceTest, ::testing::ValuesIn(screens),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
} // namespace dt::test
