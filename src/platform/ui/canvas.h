#pragma once

#include "platform/component.h"

#include <glm/glm.hpp>

namespace dt {

// The root of an interface laid out for a reference resolution. It covers the
// whole screen and scales its content by the smaller of the screen-to-reference
// width and height ratios, so the reference layout always fits and the longer
// side of the screen gains room.
//
// Canvases at the root of an interface are stacked by sortOrder (higher on top;
// equal orders keep creation order, later on top). A canvas inside another is
// laid out and stacked as part of it.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;

    // Reference units to screen pixels, taken from the outermost canvas.
    float scaleFactor() const;
    bool isRoot() const;
    const Canvas& root() const;
};

} // namespace dt
