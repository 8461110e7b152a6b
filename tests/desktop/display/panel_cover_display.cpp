#include "display_fixture.h"

#include "content/content.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace dt::test {
namespace {

// The phone and tablet shapes the game ships for, at a size the virtual screen holds:
// 16:9, 20:9, 19.5:9 and 4:3.
const glm::ivec2 shapes[] = {{1280, 720}, {1280, 576}, {1170, 540}, {960, 720}};

struct Panel {
    int scene;
    // Shown over the scene as play would show it; empty for the scene itself.
    const char* name;
};

const Panel panels[] = {
    {0, ""},
    {5, ""},
    {3, "pausePanel"},
    {3, "CompletePanel"},
    {3, "FailPanel"},
    {3, "LoadingPanel"},
    {3, "DialogueBox"},
    {1, "ModeSelectionPanel"},
};

class DisplayPanelCover : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        registerContent(*engine);
    }
    void show(const Panel& panel)
    {
        if (engine->scenes().current() != panel.scene) {
            ASSERT_TRUE(engine->scenes().load(panel.scene));
            frames(3);
        }
        for (const Panel& other : panels)
            if (other.scene == panel.scene && *other.name)
                if (SceneObject* o = engine->world().findAny(other.name))
                    o->setActive(other.name == std::string(panel.name));
        frames(2);
    }
};

// Along every edge of the screen, at every shape, the panel's own dark
// backdrop shows and no bright sky or street of the world behind it.
TEST_F(DisplayPanelCover, FullScreenPanelsCoverTheWholeScreenAtEveryShape)
{
    for (glm::ivec2 shape : shapes) {
        ASSERT_TRUE(resizeTo(shape)) << shape.x << "x" << shape.y;
        for (const Panel& panel : panels) {
            SCOPED_TRACE(fmt::format("{}x{} scene {} {}", shape.x, shape.y, panel.scene, panel.name));
            show(panel);
            const PixelImage picture = capture();
            ASSERT_EQ(picture.width, shape.x);
            const int w = picture.width, h = picture.height;
            // The corners and the middle of each side; the banner, where shown, sits top centre.
            const glm::ivec2 edges[] = {{2, 2},     {w - 3, 2},     {2, h - 3},     {w - 3, h - 3},
                                        {2, h / 2}, {w - 3, h / 2}, {w / 2, h - 3}, {w / 5, 2}};
            for (glm::ivec2 p : edges) {
                const glm::u8vec4 c = picture.at(p.x, p.y);
                EXPECT_TRUE(c.r < 45 && c.g < 45 && c.b < 45)
                    << fmt::format("at {},{} the world shows: {},{},{}", p.x, p.y, c.r, c.g, c.b);
            }
        }
    }
}

} // namespace
} // namespace dt::test
