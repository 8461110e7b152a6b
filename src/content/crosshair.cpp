#include "content/crosshair.h"

#include "content/ui_kit.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

#include <array>

namespace dt {

namespace {

// Reference units: the whole mark, each tick, the gap the ticks leave round
// the centre, the dot and the dark rim round every piece.
constexpr float across = 56.0f;
constexpr glm::vec2 tick{4.0f, 15.0f};
constexpr float gap = 9.0f;
constexpr float dot = 5.0f;
constexpr float rim = 2.0f;

const glm::vec4 markColour{1.0f, 1.0f, 1.0f, 0.95f};
const glm::vec4 rimColour{0.05f, 0.05f, 0.07f, 0.6f};

// A piece held by fractions of the mark, so it grows when the mark does.
Image& piece(const char* name, SceneObject& mark, glm::vec2 centre, glm::vec2 size, glm::vec4 colour)
{
    Image& image = ui::image(name, mark, {0, 0}, {0, 0}, colour);
    image.pointerTarget = false;
    UiRect& rect = *image.object().get<UiRect>();
    rect.anchorMin = glm::vec2(0.5f) + (centre - size * 0.5f) / across;
    rect.anchorMax = glm::vec2(0.5f) + (centre + size * 0.5f) / across;
    rect.size = glm::vec2(0.0f);
    return image;
}

} // namespace

SceneObject& buildCrosshair(const std::string& name, SceneObject& parent)
{
    SceneObject& mark = ui::rect(name, parent, {0, 0}, glm::vec2(across));
    UiRect& rect = *mark.get<UiRect>();
    rect.minimumMillimetres = crosshairMillimetres;
    // Over the view's centre, where shots go, whatever the safe area.
    rect.placedOnScreen = true;
    // Up, right, down, left: each tick's centre and its size that way.
    const float out = gap + tick.y * 0.5f;
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> ticks{{
        {{0, out}, tick},
        {{out, 0}, {tick.y, tick.x}},
        {{0, -out}, tick},
        {{-out, 0}, {tick.y, tick.x}},
    }};
    // Every rim first, so no rim crosses a white piece.
    for (const auto& [centre, size] : ticks)
        piece("TickRim", mark, centre, size + 2.0f * rim, rimColour);
    piece("DotRim", mark, {0, 0}, glm::vec2(dot + 2.0f * rim), rimColour).sprite = "Circle";
    for (const auto& [centre, size] : ticks)
        piece("Tick", mark, centre, size, markColour);
    piece("Dot", mark, {0, 0}, glm::vec2(dot), markColour).sprite = "Circle";
    return mark;
}

} // namespace dt
