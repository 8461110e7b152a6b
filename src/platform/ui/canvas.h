#pragma once

#include "platform/component.h"
#include "platform/ui/ui_rect.h"

#include <glm/glm.hpp>

namespace dt {

// The root of an interface laid out for a reference resolution. It covers the
// screen and scales its content by the smaller of the area-to-reference width
// and height ratios, so the reference layout always fits and the longer side
// gains room.
//
// Every root canvas lies inside the screen's safe area (clear of a phone's
// cutout and rounded corners). It also keeps clear of the screen's interface
// insets (the banner's strip at the top of the safe area): its area is the
// rest, so nothing on it lies under the strip. The ads' own canvases opt out
// of the strip.
//
// Canvases at the root of an interface are stacked by sortOrder (higher on top;
// equal orders keep creation order, later on top). A canvas inside another is
// laid out and stacked as part of it.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;
    bool keepsClearOfInsets = true;

    // Reference units to screen pixels, taken from the outermost canvas.
    float scaleFactor() const;
    // The part of the screen the outermost canvas covers.
    PixelRect area() const;
    // The safe area less the interface insets, whether or not this canvas
    // keeps clear of them itself.
    PixelRect areaClearOfInsets() const;
    bool isRoot() const;
    const Canvas& root() const;
};

} // namespace dt
