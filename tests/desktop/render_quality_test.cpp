#include "app/render_quality.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(DesktopRenderQuality, EachLevelCostsMoreThanTheOneBelow)
{
    struct Case {
        int level;
        ShadowKind shadows;
    };
    const Case cases[] = {{0, ShadowKind::None}, {1, ShadowKind::Blob}, {2, ShadowKind::Map}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RenderQuality q = renderQuality(c.level);
        EXPECT_EQ(q.shadows, c.shadows);
        EXPECT_GT(q.resolutionScale, 0.0f);
        EXPECT_LE(q.resolutionScale, 1.0f);
        if (c.level > 0) {
            RenderQuality below = renderQuality(c.level - 1);
            EXPECT_GE(q.resolutionScale, below.resolutionScale);
            EXPECT_GT(q.drawDistance, below.drawDistance);
        }
    }
    EXPECT_EQ(renderQuality(2).resolutionScale, 1.0f);
    EXPECT_EQ(renderQuality(1).resolutionScale, 1.0f) << "the default draws the 3D view sharp";
}

TEST(DesktopRenderQuality, LevelsOutsideTheRangeTakeTheNearest)
{
    EXPECT_EQ(renderQuality(-3).drawDistance, renderQuality(0).drawDistance);
    EXPECT_EQ(renderQuality(7).shadows, ShadowKind::Map);
}

} // namespace
} // namespace dt::test
