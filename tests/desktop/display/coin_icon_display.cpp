#include "display_fixture.h"

#include "app/test_scenes.h"
#include "platform/ui/ui_rect.h"

#include <fmt/format.h>

namespace dt::test {
namespace {

class DisplayCoinIcon : public DisplayTest {};

// Beside every coin balance a round gold coin, not a yellow square: the
// corners of its box show what lies behind it, its face shows gold.
TEST_F(DisplayCoinIcon, TheCoinBesideABalanceIsRound)
{
    for (const char* scene : {"shop", "gameplay", "kit"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(loadTestScene(*engine, scene));
        frames(10);
        const SceneObject* icon = engine->world().findAny("CoinIcon");
        ASSERT_TRUE(icon);
        const PixelRect r = layoutRectOf(*icon);
        const PixelImage picture = capture();
        auto at = [&](glm::vec2 p) {
            return picture.at(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y));
        };
        const glm::u8vec4 face = at(r.center() - glm::vec2(r.size.x * 0.28f, 0));
        EXPECT_GT(face.r, 200) << fmt::format("face {},{},{}", face.r, face.g, face.b);
        EXPECT_GT(face.g, 150) << fmt::format("face {},{},{}", face.r, face.g, face.b);
        EXPECT_LT(face.b, 120) << fmt::format("face {},{},{}", face.r, face.g, face.b);
        for (glm::vec2 corner : {r.min + glm::vec2(2), r.max() - glm::vec2(3)}) {
            const glm::u8vec4 p = at(corner);
            EXPECT_FALSE(p.r > 180 && p.g > 120 && p.b < 90)
                << fmt::format("gold in the corner: {},{},{}", p.r, p.g, p.b);
        }
    }
}

} // namespace
} // namespace dt::test
