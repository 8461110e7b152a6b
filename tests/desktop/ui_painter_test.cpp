#include "app/colour_math.h"
#include "app/ui_fonts.h"
#include "app/ui_painter.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <functional>

namespace dt::test {
namespace {

// Paints into ImGui's draw lists without any GL: what is drawn shows in the vertices.
class DesktopUiPainterTest : public ::testing::Test {
protected:
    DesktopUiPainterTest() : context(ImGui::CreateContext())
    {
        fonts = std::make_unique<UiFonts>();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        ImGui::GetIO().DisplaySize = {1280, 720};
    }
    ~DesktopUiPainterTest() override { ImGui::DestroyContext(context); }

    Image& panel(const std::string& name, glm::vec4 colour, SceneObject* parent = nullptr)
    {
        SceneObject& o = engine.world().create(name, parent ? parent : &canvas->object());
        o.add<UiRect>().size = {200, 100};
        auto& image = o.add<Image>();
        image.colour = colour;
        return image;
    }
    // The colours of the vertices painted, in drawing order.
    std::vector<ImU32> paint()
    {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        UiPainter(*fonts).paint(engine.world(), list, 720.0f);
        std::vector<ImU32> colours;
        for (const ImDrawVert& v : list.VtxBuffer)
            colours.push_back(v.col);
        ImGui::EndFrame();
        return colours;
    }
    static bool has(const std::vector<ImU32>& colours, glm::vec4 c)
    {
        return std::find(colours.begin(), colours.end(), packRgba8(c)) != colours.end();
    }

    ImGuiContext* context;
    std::unique_ptr<UiFonts> fonts;
    Engine engine;
    Canvas* canvas = &engine.world().create("Canvas").add<Canvas>();
    const glm::vec4 red{1, 0, 0, 1};
};

TEST_F(DesktopUiPainterTest, HiddenPiecesPaintNothing)
{
    struct Case {
        const char* name;
        std::function<void(Image&)> hide;
    };
    const Case cases[] = {
        {"object inactive", [](Image& i) { i.object().setActive(false); }},
        {"parent inactive", [](Image& i) { i.object().parent()->setActive(false); }},
        {"image disabled", [](Image& i) { i.setEnabled(false); }},
        {"canvas disabled", [this](Image&) { canvas->setEnabled(false); }},
        {"group fully faded", [](Image& i) { i.object().parent()->add<CanvasGroup>().setAlpha(0.0f); }},
        {"nothing filled", [](Image& i) { i.setFillAmount(0.0f); }},
        {"fully transparent", [](Image& i) { i.colour.a = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.world().destroyAll();
        canvas = &engine.world().create("Canvas").add<Canvas>();
        SceneObject& holder = engine.world().create("Holder", &canvas->object());
        Image& image = panel("Panel", red, &holder);
        ASSERT_TRUE(has(paint(), red));
        c.hide(image);
        EXPECT_TRUE(paint().empty());
    }
}

TEST_F(DesktopUiPainterTest, GroupsFadeAndLockedButtonsAreGreyed)
{
    Image& faded = panel("Faded", red);
    faded.object().add<CanvasGroup>().setAlpha(0.5f);
    Image& locked = panel("Locked", {0, 0, 1, 1});
    locked.object().add<Button>().interactable = false;
    auto colours = paint();
    EXPECT_TRUE(has(colours, {1, 0, 0, 0.5f}));
    EXPECT_TRUE(has(colours, greyedOut({0, 0, 1, 1})));
    EXPECT_FALSE(has(colours, {0, 0, 1, 1}));
}

TEST_F(DesktopUiPainterTest, HigherSortOrdersPaintLaterAndTextShows)
{
    Canvas& top = engine.world().create("Top").add<Canvas>();
    top.sortOrder = 5;
    panel("OnTop", {0, 1, 0, 1}, &top.object());
    panel("Below", red);
    auto colours = paint();
    auto at = [&](glm::vec4 c) { return std::find(colours.begin(), colours.end(), packRgba8(c)) - colours.begin(); };
    EXPECT_LT(at(red), at({0, 1, 0, 1}));

    SceneObject& label = engine.world().create("Label", &canvas->object());
    label.add<UiRect>().size = {300, 60};
    auto& text = label.add<Text>();
    text.text = "Hello";
    text.colour = {1, 1, 0, 1};
    EXPECT_TRUE(has(paint(), text.colour));
    text.text.clear();
    EXPECT_FALSE(has(paint(), text.colour));
}

} // namespace
} // namespace dt::test
