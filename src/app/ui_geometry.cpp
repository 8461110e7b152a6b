#include "app/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dt {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// From the centre towards the rectangle's edge, `angle` clockwise from up.
glm::vec2 edgePoint(const PixelRect& rect, float angle)
{
    glm::vec2 half = rect.size * 0.5f;
    glm::vec2 d{std::sin(angle), std::cos(angle)};
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return rect.center() + d * std::min(tx, ty);
}

// The convex piece of a radial fill between two angles at most half a turn apart.
std::vector<glm::vec2> wedge(const PixelRect& rect, float from, float to)
{
    float corner = std::atan2(rect.size.x, rect.size.y);
    // Angles of the rectangle's corners, clockwise from up and ascending, so the points come out
    // in order round the edge; a square has them at 45, 135, 225 and 315 degrees.
    const float corners[] = {corner, pi - corner, pi + corner, 2.0f * pi - corner};
    std::vector<glm::vec2> piece{rect.center(), edgePoint(rect, from)};
    for (float c : corners)
        if (c > from && c < to)
            piece.push_back(edgePoint(rect, c));
    piece.push_back(edgePoint(rect, to));
    return piece;
}

bool reversed(ControlDirection d) { return d == ControlDirection::RightToLeft || d == ControlDirection::TopToBottom; }
bool vertical(ControlDirection d) { return d == ControlDirection::BottomToTop || d == ControlDirection::TopToBottom; }

// The span [from, to] (fractions along the direction) of the rectangle.
PixelRect span(const PixelRect& rect, ControlDirection direction, float from, float to)
{
    // Reversed directions mirror the fractions: 0 to 0.25 from right to left becomes 0.75 to 1
    // from the left. Both ends are worked out from the old values, hence the temporary.
    if (reversed(direction)) {
        float f = 1.0f - to;
        to = 1.0f - from;
        from = f;
    }
    PixelRect out = rect;
    int axis = vertical(direction) ? 1 : 0;
    out.min[axis] = rect.min[axis] + rect.size[axis] * from;
    out.size[axis] = rect.size[axis] * (to - from);
    return out;
}

} // namespace

// Applying it twice gives the point back, so the same subtraction also leads from drawing to
// screen coordinates.
glm::vec2 toDrawing(glm::vec2 screenPoint, float screenHeight) { return {screenPoint.x, screenHeight - screenPoint.y}; }

PixelRect filledPart(const PixelRect& rect, FillMethod method, float amount)
{
    amount = std::clamp(amount, 0.0f, 1.0f);
    switch (method) {
    case FillMethod::Horizontal:
        return span(rect, ControlDirection::LeftToRight, 0.0f, amount);
    case FillMethod::Vertical:
        return span(rect, ControlDirection::BottomToTop, 0.0f, amount);
    case FillMethod::Radial:
        break;
    }
    return rect;
}

std::vector<std::vector<glm::vec2>> radialFillPieces(const PixelRect& rect, float amount)
{
    float end = std::clamp(amount, 0.0f, 1.0f) * 2.0f * pi;
    std::vector<std::vector<glm::vec2>> pieces;
    if (end <= 0.0f)
        return pieces;
    // An amount of 0.75 ends at 270 degrees and gives one piece from 0 to 180 and one from 180 to
    // 270; exactly 0.5 gives a single piece.
    pieces.push_back(wedge(rect, 0.0f, std::min(end, pi)));
    if (end > pi)
        pieces.push_back(wedge(rect, pi, end));
    return pieces;
}

std::vector<std::vector<glm::vec2>> radialCirclePieces(const PixelRect& rect, float amount)
{
    constexpr int stepsPerHalf = 24;
    const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
    const float end = std::clamp(amount, 0.0f, 1.0f) * 2.0f * pi;
    auto slice = [&](float from, float to) {
        std::vector<glm::vec2> piece{rect.center()};
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / pi * stepsPerHalf)));
        for (int i = 0; i <= steps; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            piece.push_back(rect.center() + radius * glm::vec2(std::sin(a), std::cos(a)));
        }
        return piece;
    };
    std::vector<std::vector<glm::vec2>> pieces;
    if (end <= 0.0f)
        return pieces;
    pieces.push_back(slice(0.0f, std::min(end, pi)));
    if (end > pi)
        pieces.push_back(slice(pi, end));
    return pieces;
}

std::vector<std::vector<glm::vec2>> arrowPieces(const PixelRect& rect, float degrees)
{
    const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
    const float turn = degrees * pi / 180.0f;
    // At 90 degrees up becomes (-1, 0), which points left. The factors below are shares of the
    // radius, and the tip at distance 1 is the farthest point, so the arrow stays inside the
    // circle at every angle.
    const glm::vec2 up{-std::sin(turn), std::cos(turn)};
    const glm::vec2 side{up.y, -up.x};
    auto at = [&](float across, float along) { return rect.center() + (side * across + up * along) * radius; };
    return {
        {at(0.0f, 1.0f), at(-0.8f, 0.1f), at(0.8f, 0.1f)},
        {at(-0.3f, 0.1f), at(-0.3f, -0.9f), at(0.3f, -0.9f), at(0.3f, 0.1f)},
    };
}

std::vector<glm::vec2> conePiece(const PixelRect& rect, float degrees, float spreadDegrees)
{
    const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
    constexpr int steps = 8;
    std::vector<glm::vec2> out{rect.center()};
    for (int i = 0; i <= steps; ++i) {
        const float along = degrees - spreadDegrees / 2 + spreadDegrees * static_cast<float>(i) / steps;
        const float turn = along * pi / 180.0f;
        out.push_back(rect.center() + glm::vec2(-std::sin(turn), std::cos(turn)) * radius);
    }
    return out;
}

SliderParts sliderParts(const PixelRect& rect, ControlDirection direction, float normalizedValue)
{
    float v = std::clamp(normalizedValue, 0.0f, 1.0f);
    PixelRect fill = span(rect, direction, 0.0f, v);
    float side = std::min(rect.size.x, rect.size.y);
    // An empty span at the value yields its position with the direction already applied. From
    // right to left on a track 200 wide, 0.25 lies 150 from the left and the fill covers 150 to
    // 200.
    glm::vec2 at = span(rect, direction, v, v).min;
    glm::vec2 centre = vertical(direction) ? glm::vec2(rect.center().x, at.y) : glm::vec2(at.x, rect.center().y);
    // The knob is centred on the value, so at either end half of it reaches past the track.
    return {fill, {centre - glm::vec2(side * 0.5f), glm::vec2(side)}};
}

PixelRect scrollbarHandle(const PixelRect& rect, ControlDirection direction, float value, float size)
{
    size = std::clamp(size, 0.0f, 1.0f);
    // The handle can only travel over the track it does not cover. Size 0.2 at value 0.5 starts at
    // 0.4 and ends at 0.6; size 1 fills the track whatever the value.
    float start = std::clamp(value, 0.0f, 1.0f) * (1.0f - size);
    return span(rect, direction, start, start + size);
}

PixelRect toggleBox(const PixelRect& rect)
{
    float side = std::min(rect.size.x, rect.size.y);
    // Centred vertically when the rectangle is taller than wide.
    return {{rect.min.x, rect.min.y + (rect.size.y - side) * 0.5f}, {side, side}};
}

// A line wider than its box gets a negative offset: 120 centred in 100 starts at -10 and overhangs
// both sides equally.
float alignLine(TextAlignment alignment, float boxWidth, float lineWidth)
{
    switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
        return (boxWidth - lineWidth) * 0.5f;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return boxWidth - lineWidth;
    default:
        return 0.0f;
    }
}

// With y down the lower alignments take all the spare height and the upper ones none.
float alignBlock(TextAlignment alignment, float boxHeight, float blockHeight)
{
    switch (alignment) {
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
        return (boxHeight - blockHeight) * 0.5f;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return boxHeight - blockHeight;
    default:
        return 0.0f;
    }
}

} // namespace dt
