#include "display_fixture.h"

#include "app/test_scenes.h"
#include "platform/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace dt::test {
namespace {

using DisplayResize = DisplayTest;

TEST_F(DisplayResize, TheInterfaceStaysInsideTheWindowAtEveryShape)
{
    loadTestScene(*engine, "colours");
    frames(2);
    for (glm::ivec2 size : {glm::ivec2(800, 600), glm::ivec2(1200, 400), glm::ivec2(640, 900), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        ASSERT_TRUE(resizeTo(size));
        const glm::ivec2 drawable = frontEnd->window().drawableSize();
        EXPECT_EQ(engine->screen().width(), drawable.x);
        EXPECT_EQ(engine->screen().height(), drawable.y);
        int pieces = 0;
        for (const UiRect* rect : engine->world().findComponents<UiRect>()) {
            PixelRect r = rect->screenRect();
            // Half a pixel of slack lets a piece that touches the edge pass despite float
            // rounding.
            EXPECT_GE(r.min.x, -0.5f) << rect->object().name();
            EXPECT_GE(r.min.y, -0.5f) << rect->object().name();
            EXPECT_LE(r.max().x, static_cast<float>(drawable.x) + 0.5f) << rect->object().name();
            EXPECT_LE(r.max().y, static_cast<float>(drawable.y) + 0.5f) << rect->object().name();
            ++pieces;
        }
        // An empty search would skip the loop and pass without checking anything.
        EXPECT_GT(pieces, 10);

        // And it is drawn where the layout says.
        PixelImage picture = capture();
        ASSERT_EQ(picture.width, drawable.x);
        ASSERT_EQ(picture.height, drawable.y);
        PixelRect banner = engine->world().findAny("Banner")->get<UiRect>()->screenRect();
        glm::vec2 inside{banner.max().x - 6.0f, banner.center().y};
        // Layout counts y from the bottom and the picture counts rows from the top, so at height
        // 600 a y of 580 is row 19.
        EXPECT_TRUE(near(picture.at(static_cast<int>(inside.x), drawable.y - 1 - static_cast<int>(inside.y)),
                         {1.0f, 0.85f, 0.1f}));
    }
}

} // namespace
} // namespace dt::test
