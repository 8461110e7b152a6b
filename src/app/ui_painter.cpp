#include "app/ui_painter.h"

#include "app/colour_math.h"
#include "app/ui_fonts.h"
#include "app/ui_geometry.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/colour_gradient.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_reveal.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

namespace dt {

// Bundles the target list with the height needed to flip y, so the paint functions can work in
// screen pixels. It refers to the list without owning it and lives for one paint call.
struct UiPainter::Pen {
    ImDrawList& list;
    float screenHeight;

    ImVec2 at(glm::vec2 screenPoint) const
    {
        glm::vec2 d = toDrawing(screenPoint, screenHeight);
        return {d.x, d.y};
    }
    // Top-left and bottom-right corners in drawing coordinates.
    std::pair<ImVec2, ImVec2> corners(const PixelRect& r) const
    {
        // The top edge is max().y on screen but the smaller y in drawing coordinates, so the
        // corners swap their y values.
        return {at({r.min.x, r.max().y}), at({r.max().x, r.min.y})};
    }
    void box(const PixelRect& r, ImU32 colour, float rounding = 0.0f) const
    {
        // Empty parts, such as the fill of a slider at 0, come through here and must leave nothing
        // behind.
        if (r.size.x <= 0.0f || r.size.y <= 0.0f)
            return;
        auto [a, b] = corners(r);
        list.AddRectFilled(a, b, colour, rounding);
    }
};

namespace {

const glm::vec4 trackColour{0.08f, 0.10f, 0.14f, 0.7f};
const glm::vec4 accentColour{0.25f, 0.62f, 1.0f, 1.0f};
const glm::vec4 knobColour{0.96f, 0.97f, 1.0f, 1.0f};

// Greying comes first and the inherited alpha scales the result: the track's 0.7 under a group at
// 0.5 ends up as 0.35.
ImU32 colourOf(glm::vec4 c, float alpha, bool greyed)
{
    if (greyed)
        c = greyedOut(c);
    c.a *= alpha;
    return packRgba8(c);
}

// Alpha is the top byte of the packed colour, so an alpha too small to survive the packing counts
// as invisible too.
bool showsAnything(ImU32 colour) { return (colour >> 24) != 0; }

// Taking `by` off every side keeps the centre in place.
PixelRect shrunk(const PixelRect& r, float by) { return {r.min + by, r.size - 2.0f * by}; }

// Points into the text being painted, so it is valid only while that string is unchanged. `end` is
// one past the last character, and an empty line has both equal.
struct Line {
    const char* begin;
    const char* end;
};

// Steps over one UTF-8 character: bytes of the form 10xxxxxx continue the one before. Needs s <
// end and moves at least one byte.
const char* nextCharacter(const char* s, const char* end)
{
    ++s;
    while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80)
        ++s;
    return s;
}

// Lines of at most `width` pixels, broken at spaces where possible and at every newline.
std::vector<Line> wrapLines(const ImFont& font, float scale, const std::string& text, float width)
{
    std::vector<Line> lines;
    const char* end = text.data() + text.size();
    // The loop's step skips the newline that `stop` was left on. "a\n\nb" gives "a", an empty line
    // and "b", and a trailing newline adds an empty line at the end.
    for (const char* paragraph = text.data();; ++paragraph) {
        const char* stop = std::find(paragraph, end, '\n');
        if (paragraph == stop)
            lines.push_back({paragraph, stop});
        for (const char* s = paragraph; s < stop;) {
            const char* e = font.CalcWordWrapPositionA(scale, s, stop, width);
            // When the break position has not moved past s, one whole character is taken, so the
            // loop gets on and no UTF-8 sequence is cut.
            if (e <= s)
                e = nextCharacter(s, stop);
            // Spaces before a break are dropped so that centred and right-aligned lines are
            // measured by their visible characters.
            const char* trimmed = e;
            while (trimmed > s && trimmed[-1] == ' ')
                --trimmed;
            lines.push_back({s, trimmed});
            s = e;
            // Spaces at the break are skipped so the next line starts with its word; those that
            // open a paragraph are kept.
            while (s < stop && *s == ' ')
                ++s;
        }
        if (stop == end)
            return lines;
        paragraph = stop;
    }
}

void paintImage(const auto& pen, const Image& image, const PixelRect& rect, bool onButton, float alpha, bool greyed)
{
    ImU32 colour = colourOf(image.colour, alpha, greyed);
    if (!showsAnything(colour) || image.fillAmount() <= 0.0f)
        return;
    if (image.fillMethod == FillMethod::Radial && image.fillAmount() < 1.0f) {
        // The pieces meet along a line; soft edges there would show a seam.
        ImDrawListFlags saved = pen.list.Flags;
        pen.list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
        const auto pieces = image.sprite == "Circle" ? radialCirclePieces(rect, image.fillAmount())
                                                     : radialFillPieces(rect, image.fillAmount());
        for (const auto& piece : pieces) {
            for (glm::vec2 p : piece)
                pen.list.PathLineTo(pen.at(p));
            pen.list.PathFillConvex(colour);
        }
        pen.list.Flags = saved;
        return;
    }
    if (image.sprite == "Arrow") {
        for (const auto& piece : arrowPieces(rect, image.angle)) {
            for (glm::vec2 p : piece)
                pen.list.PathLineTo(pen.at(p));
            pen.list.PathFillConvex(colour);
        }
        return;
    }
    if (image.sprite == "Cone") {
        for (glm::vec2 p : conePiece(rect, image.angle))
            pen.list.PathLineTo(pen.at(p));
        pen.list.PathFillConvex(colour);
        return;
    }
    if (image.sprite == "Circle") {
        pen.list.AddCircleFilled(pen.at(rect.center()), std::min(rect.size.x, rect.size.y) * 0.5f, colour, 48);
        return;
    }
    float rounding = onButton ? std::min(rect.size.x, rect.size.y) * 0.2f : 0.0f;
    pen.box(filledPart(rect, image.fillMethod, image.fillAmount()), colour, rounding);
}

// Multiplies the colours of the vertices from `firstVertex` on by the gradient where each lies.
void tintWithGradient(const auto& pen, const ColourGradient& gradient, const PixelRect& rect, int firstVertex)
{
    ImVector<ImDrawVert>& vertices = pen.list.VtxBuffer;
    for (int i = firstVertex; i < vertices.Size; ++i) {
        ImDrawVert& v = vertices[i];
        // Vertices are already in drawing coordinates; y is flipped back because the gradient is
        // given the rectangle in screen pixels.
        glm::vec4 tint = gradient.colourAt(rect, {v.pos.x, pen.screenHeight - v.pos.y});
        ImVec4 own = ImGui::ColorConvertU32ToFloat4(v.col);
        v.col = packRgba8(glm::vec4(own.x, own.y, own.z, own.w) * tint);
    }
}

void paintSlider(const auto& pen, const Slider& slider, const PixelRect& rect, bool hasImage, float alpha, bool greyed)
{
    greyed = greyed || !acceptsPlayer(slider, slider.interactable);
    float round = std::min(rect.size.x, rect.size.y) * 0.5f;
    if (!hasImage)
        pen.box(rect, colourOf(trackColour, alpha, greyed), round);
    SliderParts parts = sliderParts(rect, slider.direction, slider.normalizedValue());
    pen.box(parts.fill, colourOf(accentColour, alpha, greyed), round);
    pen.list.AddCircleFilled(pen.at(parts.knob.center()), parts.knob.size.x * 0.5f,
                             colourOf(knobColour, alpha, greyed));
}

void paintScrollbar(const auto& pen, const Scrollbar& bar, const PixelRect& rect, bool hasImage, float alpha,
                    bool greyed)
{
    greyed = greyed || !acceptsPlayer(bar, bar.interactable);
    float round = std::min(rect.size.x, rect.size.y) * 0.5f;
    if (!hasImage)
        pen.box(rect, colourOf(trackColour, alpha, greyed), round);
    // The factor scales alpha along with the colour, so the handle is slightly translucent.
    pen.box(scrollbarHandle(rect, bar.direction, bar.value(), bar.size()), colourOf(knobColour * 0.85f, alpha, greyed),
            round);
}

void paintToggle(const auto& pen, const Toggle& toggle, const PixelRect& rect, float alpha, bool greyed)
{
    greyed = greyed || !acceptsPlayer(toggle, toggle.interactable);
    PixelRect box = shrunk(toggleBox(rect), toggleBox(rect).size.x * 0.12f);
    float side = box.size.x;
    pen.box(box, colourOf(knobColour, alpha, greyed), side * 0.2f);
    if (!toggle.isOn())
        return;
    const ImVec2 tick[] = {pen.at(box.min + glm::vec2(0.2f, 0.5f) * side),
                           pen.at(box.min + glm::vec2(0.42f, 0.25f) * side),
                           pen.at(box.min + glm::vec2(0.8f, 0.75f) * side)};
    pen.list.AddPolyline(tick, 3, colourOf(accentColour, alpha, greyed), 0, side * 0.14f);
}

// Only the first `visibleBytes` of the text are drawn, each line where the whole would put it.
void paintText(const auto& pen, const UiFonts& fonts, const Text& text, std::size_t visibleBytes, const PixelRect& rect,
               float scale, float alpha, bool greyed)
{
    float size = static_cast<float>(text.fontSize) * scale;
    ImU32 colour = colourOf(text.colour, alpha, greyed);
    if (text.text.empty() || size < 1.0f || !showsAnything(colour))
        return;
    // Size 16 uses the font baked at 22, and wrapping then measures at a scale of 16 / 22.
    ImFont* font = fonts.forSize(size);
    std::vector<Line> lines = wrapLines(*font, size / font->FontSize, text.text, std::max(rect.size.x, 1.0f));
    float top = pen.screenHeight - rect.max().y;
    // Each line takes exactly `size` pixels of height, matching the step at the end of the loop.
    float y = top + alignBlock(text.alignment, rect.size.y, size * static_cast<float>(lines.size()));
    for (const Line& line : lines) {
        // Measured over the whole line, so a centred line does not shift while it is being
        // revealed.
        float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.begin, line.end).x;
        float x = rect.min.x + alignLine(text.alignment, rect.size.x, width);
        const char* visibleEnd = text.text.data() + std::min(visibleBytes, text.text.size());
        // With 7 bytes visible, "hello world" wrapped after "hello" shows "hello" and "w". Lines
        // that begin later are skipped, though y still advances.
        if (line.begin < visibleEnd)
            pen.list.AddText(font, size, {x, y}, colour, line.begin, std::min(line.end, visibleEnd));
        y += size;
    }
}

} // namespace

void UiPainter::paint(const World& world, ImDrawList& list, float screenHeight) const
{
    std::vector<const Canvas*> roots;
    // Nested canvases are left out here because the walk reaches them as descendants; listing them
    // too would paint them twice.
    for (const Canvas* canvas : canvases_.of(world))
        if (canvas->enabled() && !canvas->destroyed() && canvas->object().activeInHierarchy() && canvas->isRoot())
            roots.push_back(canvas);
    // Stable, so canvases with equal sort orders keep the order in which they were found, and
    // higher orders are painted later, on top.
    std::ranges::stable_sort(roots, {}, &Canvas::sortOrder);
    const Pen pen{list, screenHeight};
    for (const Canvas* canvas : roots)
        paintObject(canvas->object(), pen, 1.0f, false);
}

void UiPainter::paintObject(const SceneObject& object, const Pen& pen, float alpha, bool greyed) const
{
    if (!object.activeInHierarchy())
        return;
    if (const Canvas* canvas = object.get<Canvas>(); canvas && !canvas->enabled())
        return;
    for (const CanvasGroup* group : object.getAll<CanvasGroup>())
        if (group->enabled())
            alpha *= group->alpha();
    if (alpha <= 0.0f)
        return;

    const PixelRect rect = layoutRectOf(object);
    const Button* button = object.get<Button>();
    if (button && button->enabled() && !acceptsPlayer(*button, button->interactable))
        greyed = true;
    const int firstVertex = pen.list.VtxBuffer.Size;
    const Image* image = object.get<Image>();
    bool hasImage = image && image->enabled();
    if (hasImage)
        paintImage(pen, *image, rect, button || object.get<HoldButton>(), alpha, greyed);
    if (const Slider* slider = object.get<Slider>(); slider && slider->enabled())
        paintSlider(pen, *slider, rect, hasImage, alpha, greyed);
    if (const Scrollbar* bar = object.get<Scrollbar>(); bar && bar->enabled())
        paintScrollbar(pen, *bar, rect, hasImage, alpha, greyed);
    if (const Toggle* toggle = object.get<Toggle>(); toggle && toggle->enabled())
        paintToggle(pen, *toggle, rect, alpha, greyed);
    if (const Text* text = object.get<Text>(); text && text->enabled()) {
        const TextReveal* reveal = object.get<TextReveal>();
        std::size_t visible = reveal && reveal->enabled() ? reveal->shown().size() : text->text.size();
        paintText(pen, fonts_, *text, visible, rect, canvasScaleOf(object), alpha, greyed);
    }
    if (const ColourGradient* gradient = object.get<ColourGradient>(); gradient && gradient->enabled())
        tintWithGradient(pen, *gradient, rect, firstVertex);
    for (const SceneObject* child : object.children())
        paintObject(*child, pen, alpha, greyed);
}

} // namespace dt
