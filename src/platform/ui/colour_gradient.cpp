/*
 * Blends two colours by a point's position across a rectangle.
 */
#include "platform/ui/colour_gradient.h"

#include <algorithm>

namespace dt {

glm::vec4 ColourGradient::colourAt(const PixelRect& rect, glm::vec2 screenPoint) const
{
    float along = 0.0f;
    // Screen y grows upwards, so the top edge is the start; an empty rectangle gives `from`.
    if (direction == GradientDirection::TopToBottom)
        along = rect.size.y > 0.0f ? (rect.max().y - screenPoint.y) / rect.size.y : 0.0f;
    else
        along = rect.size.x > 0.0f ? (screenPoint.x - rect.min.x) / rect.size.x : 0.0f;
    return glm::mix(from, to, std::clamp(along, 0.0f, 1.0f));
}

} // namespace dt
