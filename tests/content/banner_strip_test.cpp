#include "content/content.h"
#include "content/kit_scene.h"
#include "content/touch_controls_content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include "support/frames.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dt::test {
namespace {

struct ScreenSize {
    int width;
    int height;
};

// 16:9 desktops and phones, 20:9 phones large and small, a 19.5:9 phone
// and a 4:3 tablet.
const ScreenSize screens[] = {{1280, 720}, {1920, 1080}, {960, 540},  {2400, 1080},
                              {1280, 576}, {2340, 1080}, {2048, 1536}};
const int scenesShown[] = {0, 1, 2, 3, 4, 5, scene::kitDistrict};

// A phone held in landscape: the cutout on the left, rounded corners on
// both sides and the home indicator along the bottom, in pixels.
struct InsetsCase {
    const char* label;
    SafeAreaInsets insets;
};
const InsetsCase insetsShown[] = {{"", {}}, {"WithCutout", {132, 0, 88, 63}}, {"WithTopNotch", {40, 80, 40, 0}}};

struct StripCase {
    std::string label;
    ScreenSize size;
    int scene;
    SafeAreaInsets insets;
};

std::vector<StripCase> stripCases()
{
    std::vector<StripCase> out;
    for (const ScreenSize& s : screens)
        for (int scene : scenesShown)
            for (const InsetsCase& i : insetsShown)
                out.push_back({fmt::format("Scene{}At{}x{}{}", scene, s.width, s.height, i.label), s, scene, i.insets});
    return out;
}

// Climbs from the object to the top. The name and the root canvas must belong to the same
// ancestor, so a piece named "Ad" inside an ordinary canvas is still checked.
bool isAd(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->name().starts_with("Ad"))
            if (const Canvas* canvas = o->get<Canvas>(); canvas && canvas->isRoot())
                return true;
    return false;
}

std::string pathOf(const SceneObject& object)
{
    return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : object.name();
}

bool onACanvas(const SceneObject& object) { return object.getInParent<Canvas>(true) != nullptr; }

// Each scene right after it starts, with every panel it holds: a hidden panel
// has its place as well, so checking every piece checks each panel a player
// can open there.
class BannerStripTest : public ::testing::TestWithParam<StripCase> {
protected:
    void SetUp() override
    {
        registerContent(engine);
        engine.screen().setSize(GetParam().size.width, GetParam().size.height);
        engine.screen().setSafeAreaInsets(GetParam().insets);
        ASSERT_TRUE(engine.scenes().load(GetParam().scene));
        playFrames(engine, 5);
    }

    // Appends to the list, so calls for several piece types can share one.
    template <class Piece>
    void collect(std::vector<const SceneObject*>& out)
    {
        for (const Piece* piece : engine.world().findComponents<Piece>(true))
            if (onACanvas(piece->object()) && !isAd(piece->object()))
                out.push_back(&piece->object());
    }

    // The safe area, and the scale of a canvas laid out on it.
    struct SafeFrame {
        glm::vec2 min;
        glm::vec2 max;
        float scale;
    };
    SafeFrame safeFrame()
    {
        const SafeAreaInsets& insets = GetParam().insets;
        const glm::vec2 min{insets.left, insets.bottom};
        const glm::vec2 max = glm::vec2(engine.screen().size()) - glm::vec2(insets.right, insets.top);
        const glm::vec2 safe = max - min;
        return {min, max, std::min(safe.x / 1280.0f, safe.y / 720.0f)};
    }

    Engine engine{};
};

TEST_P(BannerStripTest, NoButtonOrTextOfAnyPanelReachesIntoTheStripOrOutOfTheSafeArea)
{
    // The strip lies along the top of the safe area, scaled as a canvas on it.
    const SafeFrame frame = safeFrame();
    const glm::vec2 safeMin = frame.min;
    const glm::vec2 safeMax = frame.max;
    const float fullScale = frame.scale;
    const float stripBottom = safeMax.y - bannerStripHeight * fullScale;
    std::vector<const SceneObject*> pieces;
    collect<Button>(pieces);
    collect<HoldButton>(pieces);
    collect<TouchJoystick>(pieces);
    collect<Text>(pieces);
    ASSERT_FALSE(pieces.empty()) << "every scene has an interface";
    for (const SceneObject* piece : pieces) {
        PixelRect r = layoutRectOf(*piece);
        SCOPED_TRACE(fmt::format("{} at {},{} size {}x{}", pathOf(*piece), r.min.x, r.min.y, r.size.x, r.size.y));
        EXPECT_LE(r.max().y, stripBottom + 0.01f) << "reaches into the banner strip";
        EXPECT_GE(r.min.y, safeMin.y - 0.01f);
        EXPECT_GE(r.min.x, safeMin.x - 0.01f);
        EXPECT_LE(r.max().x, safeMax.x + 0.01f);
    }
}

// Bars, badges and panels' pictures keep out from under the banner itself,
// 640 by 100 at the top centre of the safe area, scaled with it; only a
// backdrop as wide as the screen lies under it.
TEST_P(BannerStripTest, NoBarOrPictureOfAnyPanelLiesUnderTheBanner)
{
    const SafeFrame frame = safeFrame();
    const glm::vec2 size = engine.screen().size();
    const glm::vec2 safeMin = frame.min;
    const glm::vec2 safeMax = frame.max;
    const float fullScale = frame.scale;
    const glm::vec2 bannerSize = glm::vec2(640.0f, bannerStripHeight) * fullScale;
    const float bannerMiddle = 0.5f * (safeMin.x + safeMax.x);
    const glm::vec2 bannerMin{bannerMiddle - 0.5f * bannerSize.x, safeMax.y - bannerSize.y};
    const glm::vec2 bannerMax{bannerMiddle + 0.5f * bannerSize.x, safeMax.y};
    std::vector<const SceneObject*> pictures;
    collect<Image>(pictures);
    ASSERT_FALSE(pictures.empty());
    for (const SceneObject* picture : pictures) {
        PixelRect r = layoutRectOf(*picture);
        if (r.size.x >= 0.9f * size.x)
            continue;
        SCOPED_TRACE(fmt::format("{} at {},{} size {}x{}", pathOf(*picture), r.min.x, r.min.y, r.size.x, r.size.y));
        const bool under = r.min.x < bannerMax.x - 0.01f && r.max().x > bannerMin.x + 0.01f &&
                           r.min.y < bannerMax.y - 0.01f && r.max().y > bannerMin.y + 0.01f;
        EXPECT_FALSE(under) << "lies under the banner";
    }
}

INSTANTIATE_TEST_SUITE_P(BannerStrip, BannerStripTest, ::testing::ValuesIn(stripCases()),
                         [](const auto& info) { return info.param.label; });

} // namespace
} // namespace dt::test
