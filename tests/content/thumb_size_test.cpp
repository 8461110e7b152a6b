#include "content/content.h"
#include "content/touch_controls_content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dt::test {
namespace {

struct ThumbCase {
    std::string label;
    glm::ivec2 size;
    float dpi;
    int scene;
};

std::vector<ThumbCase> thumbCases()
{
    const glm::ivec2 screens[] = {{2400, 1080}, {1280, 576}, {2340, 1080}, {1920, 1080}, {1280, 720}, {2048, 1536}};
    std::vector<ThumbCase> out;
    for (glm::ivec2 s : screens)
        for (float dpi : {400.0f, 160.0f})
            for (int scene : {scene::gameplay, scene::kitDistrict})
                out.push_back({fmt::format("Scene{}At{}x{}And{}Dpi", scene, s.x, s.y, dpi), s, dpi, scene});
    return out;
}

std::string pathOf(const SceneObject& object)
{
    return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : object.name();
}

bool onTheHud(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const char* hud : {"PlayerCanvas", "PlayerControls", "CarCanvas", "BikeCanvas", "KitHud"})
            if (o->name() == hud && o->get<Canvas>())
                return true;
    return false;
}

// The play HUD at a phone's density: the controls measure on the glass what
// a thumb needs, however many pixels the screen has, and still lie inside
// the safe area and below the banner's strip.
class ThumbSizeTest : public ::testing::TestWithParam<ThumbCase> {
protected:
    void SetUp() override
    {
        registerContent(engine);
        engine.screen().setSize(GetParam().size.x, GetParam().size.y);
        engine.screen().setDotsPerInch(GetParam().dpi);
        engine.screen().setSafeAreaInsets(insets);
        engine.preferences().setInt(key::Mode, mode::openWorld);
        ASSERT_TRUE(engine.scenes().load(GetParam().scene));
        playFrames(engine, 5);
    }
    float pixels(float millimetres) const { return millimetres * GetParam().dpi / 25.4f; }

    const SafeAreaInsets insets{132, 0, 88, 63};
    Engine engine{};
};

TEST_P(ThumbSizeTest, ThumbButtonsAndTheJoystickKeepTheirSizeOnTheGlass)
{
    std::vector<std::pair<const SceneObject*, float>> controls;
    for (const Button* b : engine.world().findComponents<Button>(true))
        if (onTheHud(b->object()))
            controls.emplace_back(&b->object(), thumbMillimetres);
    for (const HoldButton* b : engine.world().findComponents<HoldButton>(true))
        if (onTheHud(b->object()))
            controls.emplace_back(&b->object(), thumbMillimetres);
    int sticks = 0;
    for (const TouchJoystick* j : engine.world().findComponents<TouchJoystick>(true))
        if (onTheHud(j->object())) {
            controls.emplace_back(&j->object(), joystickMillimetres);
            ++sticks;
        }
    EXPECT_EQ(sticks, 1);
    ASSERT_GE(controls.size(), 6u);
    const glm::vec2 size = engine.screen().size();
    const glm::vec2 safeMin{insets.left, insets.bottom};
    const glm::vec2 safeMax = size - glm::vec2(insets.right, insets.top);
    const glm::vec2 safe = safeMax - safeMin;
    const float stripBottom = safeMax.y - bannerStripHeight * std::min(safe.x / 1280.0f, safe.y / 720.0f);
    for (const auto& [control, millimetres] : controls) {
        const PixelRect r = layoutRectOf(*control);
        SCOPED_TRACE(fmt::format("{} at {},{} size {}x{}", pathOf(*control), r.min.x, r.min.y, r.size.x, r.size.y));
        EXPECT_GE(std::min(r.size.x, r.size.y), pixels(millimetres) - 0.01f);
        EXPECT_GE(r.min.x, safeMin.x - 0.01f);
        EXPECT_GE(r.min.y, safeMin.y - 0.01f);
        EXPECT_LE(r.max().x, safeMax.x + 0.01f);
        EXPECT_LE(r.max().y, stripBottom + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(ThumbSize, ThumbSizeTest, ::testing::ValuesIn(thumbCases()),
                         [](const auto& info) { return info.param.label; });

// At the density each shape has on a real phone or tablet, the grown
// controls shown together keep apart, so a thumb never meets two.
struct DeviceCase {
    std::string label;
    glm::ivec2 size;
    float dpi;
};

class ThumbSpacingTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(ThumbSpacingTest, NoTwoControlsShownTogetherOverlap)
{
    Engine engine;
    registerContent(engine);
    engine.screen().setSize(GetParam().size.x, GetParam().size.y);
    engine.screen().setDotsPerInch(GetParam().dpi);
    engine.preferences().setInt(key::Mode, mode::openWorld);
    ASSERT_TRUE(engine.scenes().load(scene::gameplay));
    playFrames(engine, 5);
    std::vector<const SceneObject*> shown;
    for (const Button* b : engine.world().findComponents<Button>())
        if (onTheHud(b->object()))
            shown.push_back(&b->object());
    for (const TouchJoystick* j : engine.world().findComponents<TouchJoystick>())
        shown.push_back(&j->object());
    ASSERT_GT(shown.size(), 6u);
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const PixelRect ra = layoutRectOf(*shown[a]), rb = layoutRectOf(*shown[b]);
            const glm::vec2 overlap = glm::min(ra.max(), rb.max()) - glm::max(ra.min, rb.min);
            EXPECT_FALSE(overlap.x > 0.5f && overlap.y > 0.5f) << pathOf(*shown[a]) << " and " << pathOf(*shown[b]);
        }
}

INSTANTIATE_TEST_SUITE_P(ThumbSpacing, ThumbSpacingTest,
                         ::testing::Values(DeviceCase{"SixAndAHalfInch20By9", {2400, 1080}, 400.0f},
                                           DeviceCase{"SixAndAHalfInch20By9Small", {1280, 576}, 216.0f},
                                           DeviceCase{"SixInch19And5By9", {2340, 1080}, 420.0f},
                                           DeviceCase{"FiveAndAHalfInch16By9", {1920, 1080}, 400.0f},
                                           DeviceCase{"TenInchTablet4By3", {2048, 1536}, 264.0f}),
                         [](const auto& info) { return info.param.label; });

} // namespace
} // namespace dt::test
