#pragma once

#include "platform/ui/ui_effect.h"
#include "platform/ui/ui_rect.h"

#include <glm/glm.hpp>

namespace dt {

enum class GradientDirection { TopToBottom, LeftToRight };

// Tints what the object draws (its Image and its Text) with a colour running
// across its rectangle: each vertex's colour is multiplied by the gradient's
// colour where the vertex lies.
class ColourGradient : public UiEffect {
public:
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};
    GradientDirection direction = GradientDirection::TopToBottom;

    // The tint at a screen point (origin bottom-left); points outside take the nearer end.
    glm::vec4 colourAt(const PixelRect& rect, glm::vec2 screenPoint) const;
};

} // namespace dt
