#pragma once

#include "platform/component.h"

#include <glm/glm.hpp>

#include <string>

namespace dt {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A line or block of text drawn inside the object's UiRect.
class Text : public Component {
public:
    std::string text;
    // In reference units of the canvas.
    int fontSize = 14;
    glm::vec4 colour{1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Whether it catches pointers (a press on it goes to the nearest control above).
    bool pointerTarget = true;
};

} // namespace dt
