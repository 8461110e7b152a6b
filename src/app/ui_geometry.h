#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

// Where the parts of interface objects go, in screen pixels (origin
// bottom-left) like PixelRect, until toDrawing turns them upside down.

// A screen point in drawing coordinates: origin top-left, y down.
glm::vec2 toDrawing(glm::vec2 screenPoint, float screenHeight);

// The part of `rect` that a horizontally (from the left) or vertically (from
// the bottom) filled image shows; the whole rectangle for radial fills.
PixelRect filledPart(const PixelRect& rect, FillMethod method, float amount);

// A radial fill grows clockwise from twelve o'clock. It comes as convex
// polygons (at most two, split at six o'clock), each starting at the centre.
std::vector<std::vector<glm::vec2>> radialFillPieces(const PixelRect& rect, float amount);
// The same fill of the circle that fits `rect` (the "Circle" sprite): a pie.
std::vector<std::vector<glm::vec2>> radialCirclePieces(const PixelRect& rect, float amount);

// The "Arrow" sprite as convex polygons (a head and a shaft) inside the
// circle that fits `rect`, pointing up when `degrees` is 0 and turned
// counter-clockwise by it.
std::vector<std::vector<glm::vec2>> arrowPieces(const PixelRect& rect, float degrees);

// The "Cone" sprite: a wedge of the circle that fits `rect`, its point at the
// centre, opening up by `spreadDegrees` in all when `degrees` is 0 and turned
// counter-clockwise by it. One convex polygon.
std::vector<glm::vec2> conePiece(const PixelRect& rect, float degrees, float spreadDegrees = 70.0f);

// How the front end shows a slider: the filled track up to the value, and a
// square knob centred on the value.
struct SliderParts {
    PixelRect fill;
    PixelRect knob;
};
SliderParts sliderParts(const PixelRect& rect, ControlDirection direction, float normalizedValue);

// A scrollbar's handle covers `size` of the track; `value` 0..1 moves it from
// the start of the direction to its end.
PixelRect scrollbarHandle(const PixelRect& rect, ControlDirection direction, float value, float size);

// A toggle's check box: a square on the left of its rectangle.
PixelRect toggleBox(const PixelRect& rect);

// Offsets of text inside its box, in drawing coordinates (y down): a line's
// left edge from the box's left, and the text block's top from the box's top.
float alignLine(TextAlignment alignment, float boxWidth, float lineWidth);
float alignBlock(TextAlignment alignment, float boxHeight, float blockHeight);

} // namespace dt
