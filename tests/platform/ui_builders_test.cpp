#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_rect.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// On a 1280x720 screen, one reference unit is one pixel.
class UiBuildersTest : public ::testing::Test {
protected:
    UiBuildersTest() { engine.screen().setSize(1280, 720); }

    static PixelRect placed(SceneObject& o) { return o.get<UiRect>()->screenRect(); }

    Engine engine;
    SceneObject& canvas = ui::canvas(engine.world(), "Canvas", nullptr, 3);
};

TEST_F(UiBuildersTest, RectanglesSitWhereTheirAnchorSays)
{
    EXPECT_EQ(canvas.get<Canvas>()->sortOrder, 3);
    const PixelRect centred = placed(ui::rect("Centred", canvas, {10, 20}, {100, 50}));
    EXPECT_EQ(centred.min, glm::vec2(600, 355));
    EXPECT_EQ(centred.size, glm::vec2(100, 50));
    const PixelRect corner = placed(ui::anchored("Corner", canvas, {1, 1}, {-24, -24}, {150, 64}));
    EXPECT_EQ(corner.min, glm::vec2(1106, 632));
    SceneObject& inner = ui::anchored("Inner", canvas, {0, 0}, {0, 0}, {200, 100});
    const PixelRect filled = placed(ui::stretch(ui::rect("Fill", inner, {30, 30}, {10, 10})));
    EXPECT_EQ(filled.min, glm::vec2(0, 0));
    EXPECT_EQ(filled.size, glm::vec2(200, 100));
}

TEST_F(UiBuildersTest, LabelsAreCentredAndLetThePointerThrough)
{
    Text& label = ui::text("Label", canvas, {0, 0}, {300, 40}, "PLAY", 30);
    EXPECT_EQ(label.text, "PLAY");
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(label.colour, glm::vec4(1.0f));
    EXPECT_FALSE(label.pointerTarget);
}

TEST_F(UiBuildersTest, ClickablesCallOnlyWhatNamesAnOperation)
{
    auto& target = engine.world().create("Target").add<Component>();
    Button& play = ui::clickable(ui::rect("Play", canvas, {0, 0}, {200, 80}), {1, 0, 0, 1}, ui::on(target, "Ping"));
    EXPECT_EQ(play.object().get<Image>()->colour, glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(play.onClick.size(), 1u);
    EXPECT_EQ(play.onClick[0].operation, "Ping");
    Button& idle = ui::clickable(ui::rect("Idle", canvas, {0, 0}, {200, 80}), {1, 1, 1, 1}, {});
    EXPECT_TRUE(idle.onClick.empty());
    EXPECT_FALSE(ui::hidden(idle.object()).activeSelf());
}

} // namespace
} // namespace dt::test
