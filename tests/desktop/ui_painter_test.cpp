#include "app/colour_math.h"
#include "app/ui_context.h"
#include "app/ui_fonts.h"
#include "app/ui_painter.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/colour_gradient.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_reveal.h"
#include "platform/ui/ui_rect.h"
#include "support/temp_dir.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>

namespace dt::test {
namespace {

// The interface's context keeps no file: a run leaves no imgui.ini behind it.
// It runs in an empty folder of its own, so no file of the developer's goes.
TEST(DesktopUiContext, LeavesNoSettingsFileInTheWorkingDirectory)
{
    const TempDir dir("ui-context");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    ImGuiContext* context = createUiContext();
    ImGui::GetIO().Fonts->Build();
    ImGui::GetIO().DisplaySize = {640, 360};
    ImGui::NewFrame();
    ImGui::Begin("Window");
    ImGui::End();
    ImGui::Render();
    ImGui::DestroyContext(context);
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "imgui.ini or another file was written";
}

// Paints into ImGui's draw lists without any GL: what is drawn shows in the vertices.
class DesktopUiPainterTest : public ::testing::Test {
protected:
    DesktopUiPainterTest() : context(createUiContext())
    {
        fonts = std::make_unique<UiFonts>();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        ImGui::GetIO().DisplaySize = {1280, 720};
    }
    ~DesktopUiPainterTest() override { ImGui::DestroyContext(context); }

    // Adds a 200 x 100 panel below the given parent, or below the default canvas when there is
    // none. The image belongs to the world, so the reference dies with destroyAll.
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
        // A new frame starts with an empty background list, so a test can paint before and after a
        // change without the two results adding up.
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        UiPainter(*fonts).paint(engine.world(), list, 720.0f);
        std::vector<ImU32> colours;
        for (const ImDrawVert& v : list.VtxBuffer)
            colours.push_back(v.col);
        ImGui::EndFrame();
        return colours;
    }
    // Looks for an exact match of packed colours. The wanted colour goes through packRgba8 as
    // well, so both sides are rounded to 8 bits alike.
    static bool has(const std::vector<ImU32>& colours, glm::vec4 c)
    {
        return std::find(colours.begin(), colours.end(), packRgba8(c)) != colours.end();
    }

    ImGuiContext* context;
    std::unique_ptr<UiFonts> fonts;
    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    Canvas* canvas = &engine.world().create("Canvas").add<Canvas>();
    const glm::vec4 red{1, 0, 0, 1};
};

TEST_F(DesktopUiPainterTest, HiddenPiecesPaintNothing)
{
    struct Case {
        const char* name;
        std::function<void(Image&)> hide;
    };
    // The canvas case captures the fixture and not the pointer, because the loop below replaces
    // canvas before the lambda runs.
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
        // Each case gets a fresh scene so that nothing stays hidden from the one before. The old
        // canvas goes too, hence the new pointer.
        engine.world().destroyAll();
        canvas = &engine.world().create("Canvas").add<Canvas>();
        // The holder stands between canvas and panel, so the parent and group cases act on
        // something other than the canvas.
        SceneObject& holder = engine.world().create("Holder", &canvas->object());
        Image& image = panel("Panel", red, &holder);
        // Proves the panel was visible at first, so the empty list afterwards is due to the
        // hiding.
        ASSERT_TRUE(has(paint(), red));
        c.hide(image);
        EXPECT_TRUE(paint().empty());
    }
}

TEST_F(DesktopUiPainterTest, GroupsFadeAndLockedButtonsAreGreyed)
{
    Image& faded = panel("Faded", red);
    // The group's alpha multiplies the panel's own: 1 * 0.5 gives the half-transparent red
    // expected below.
    faded.object().add<CanvasGroup>().setAlpha(0.5f);
    Image& locked = panel("Locked", {0, 0, 1, 1});
    locked.object().add<Button>().interactable = false;
    auto colours = paint();
    EXPECT_TRUE(has(colours, {1, 0, 0, 0.5f}));
    EXPECT_TRUE(has(colours, greyedOut({0, 0, 1, 1})));
    // The full blue must be gone, so the grey replaces the button's colour and is not painted over
    // it.
    EXPECT_FALSE(has(colours, {0, 0, 1, 1}));
}

// A control held down (Fire, a pedal) is shaped like one tapped, not left a
// bare square among rounded buttons; a plain panel keeps its sharp corners.
TEST_F(DesktopUiPainterTest, HeldControlsAreRoundedLikeButtons)
{
    Image& plain = panel("Plain", red);
    const std::size_t square = paint().size();
    plain.object().setActive(false);

    Image& tapped = panel("Tapped", red);
    tapped.object().add<Button>();
    const std::size_t button = paint().size();
    tapped.object().setActive(false);

    panel("Held", red).object().add<HoldButton>();
    const std::size_t held = paint().size();

    EXPECT_GT(button, square);
    EXPECT_EQ(held, button);
}

TEST_F(DesktopUiPainterTest, HigherSortOrdersPaintLaterAndTextShows)
{
    Canvas& top = engine.world().create("Top").add<Canvas>();
    // The higher canvas gets its panel first, so painting in order of panel creation would fail
    // the comparison.
    top.sortOrder = 5;
    panel("OnTop", {0, 1, 0, 1}, &top.object());
    panel("Below", red);
    auto colours = paint();
    // Index of the first vertex with that colour. A larger index is painted later and so lies on
    // top.
    auto at = [&](glm::vec4 c) { return std::find(colours.begin(), colours.end(), packRgba8(c)) - colours.begin(); };
    EXPECT_LT(at(red), at({0, 1, 0, 1}));

    SceneObject& label = engine.world().create("Label", &canvas->object());
    label.add<UiRect>().size = {300, 60};
    auto& text = label.add<Text>();
    text.text = "Hello";
    text.colour = {1, 1, 0, 1};
    EXPECT_TRUE(has(paint(), text.colour));
    // An empty string must leave no vertices in the text's colour.
    text.text.clear();
    EXPECT_FALSE(has(paint(), text.colour));
}

} // namespace
} // namespace dt::test

namespace dt::test {
namespace {

// A white panel under a top-to-bottom gradient: its top vertices take the
// first colour, its bottom ones the second, a child outside it keeps its own.
TEST_F(DesktopUiPainterTest, AGradientTintsTheVerticesOfItsObjectByWhereTheyLie)
{
    const glm::vec4 white{1, 1, 1, 1};
    const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1};
    const glm::vec4 dusk{0.4f, 0.2f, 0.6f, 1};
    Image& title = panel("Title", white);
    auto& gradient = title.object().add<ColourGradient>();
    gradient.from = gold;
    gradient.to = dusk;
    // Both panels are 200 wide, so a shift of 400 leaves a gap between them, and x = 800 separates
    // their vertices.
    panel("Beside", white).object().get<UiRect>()->offset = {400, 0};

    // The frame is opened by hand because this test needs vertex positions, which paint() does not
    // return.
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    UiPainter(*fonts).paint(engine.world(), list, 720.0f);
    // The title spans drawing rows 310 to 410; the neighbour lies 400 pixels to the right.
    int top = 0, bottom = 0, untouched = 0;
    for (const ImDrawVert& v : list.VtxBuffer) {
        if (v.pos.x > 800.0f) {
            untouched += v.col == packRgba8(white);
            EXPECT_EQ(v.col, packRgba8(white)) << "the gradient stays on its own object";
        } else if (v.pos.y <= 310.5f) {
            top += v.col == packRgba8(gold);
        } else if (v.pos.y >= 409.5f) {
            bottom += v.col == packRgba8(dusk);
        } else {
            // Blue climbs from 0.2 in the first colour to 0.6 in the second. The bounds leave 0.01
            // on either side for 8-bit rounding.
            ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
            EXPECT_LT(c.z, 0.61f);
            EXPECT_GT(c.z, 0.19f) << "between the ends, between the colours";
        }
    }
    ImGui::EndFrame();
    // The counts make sure each group really had matching vertices, as a loop over an empty list
    // would pass unnoticed.
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
    EXPECT_GT(untouched, 0);
}

// Each drawn character is a quad of four vertices.
TEST_F(DesktopUiPainterTest, ARevealedTextDrawsOnlyItsShownCharacters)
{
    SceneObject& o = engine.world().create("Line", &canvas->object());
    o.add<UiRect>().size = {600, 60};
    auto& text = o.add<Text>();
    text.text = "ABCDEFGH";
    text.fontSize = 30;
    text.colour = red;
    auto& reveal = o.add<TextReveal>();
    reveal.charactersPerSecond = 8.0f;
    // A frame of no length lets the components start while no time is credited to the reveal.
    engine.frame(0.0f);
    // Painting does not advance the engine, so counting again shows the same moment of the reveal.
    auto drawn = [&] { return std::ranges::count(paint(), packRgba8(red)); };
    EXPECT_EQ(drawn(), 0) << "nothing yet";
    // At 8 characters a second each frame of 0.125 seconds reveals one, so three frames give 3
    // characters and 12 vertices.
    engine.frame(0.125f);
    engine.frame(0.125f);
    engine.frame(0.125f);
    EXPECT_EQ(drawn(), 3 * 4);
    // Takes effect at once, with no further engine frame before the count.
    reveal.finish();
    EXPECT_EQ(drawn(), 8 * 4);
    reveal.setEnabled(false);
    EXPECT_EQ(drawn(), 8 * 4) << "without the effect the whole text shows";
}

TEST(ColourGradient, ColourRunsAlongItsDirectionAndClampsOutside)
{
    struct Case {
        const char* label;
        GradientDirection direction;
        glm::vec2 point;
        float share; // of the way from `from` to `to`
    };
    // Spans x 100 to 300 and y 100 to 200 with y pointing up, so the top edge is y = 200. A point
    // at x = 150 is (150 - 100) / 200 = 0.25 of the way across.
    const PixelRect rect{{100, 100}, {200, 100}};
    const Case cases[] = {
        {"top edge", GradientDirection::TopToBottom, {150, 200}, 0.0f},
        {"middle", GradientDirection::TopToBottom, {150, 150}, 0.5f},
        {"bottom edge", GradientDirection::TopToBottom, {150, 100}, 1.0f},
        {"above", GradientDirection::TopToBottom, {150, 400}, 0.0f},
        {"left edge", GradientDirection::LeftToRight, {100, 120}, 0.0f},
        {"a quarter across", GradientDirection::LeftToRight, {150, 120}, 0.25f},
        {"right of it", GradientDirection::LeftToRight, {900, 120}, 1.0f},
    };
    ColourGradient gradient;
    // Red and alpha fall from 1 to 0 while blue rises from 0 to 1, so each channel gives the share
    // directly.
    gradient.from = {1, 0, 0, 1};
    gradient.to = {0, 0, 1, 0};
    for (const Case& c : cases) {
        gradient.direction = c.direction;
        glm::vec4 got = gradient.colourAt(rect, c.point);
        EXPECT_FLOAT_EQ(got.r, 1.0f - c.share) << c.label;
        EXPECT_FLOAT_EQ(got.b, c.share) << c.label;
        EXPECT_FLOAT_EQ(got.a, 1.0f - c.share) << c.label;
    }
}

} // namespace
} // namespace dt::test
