/*
 * Works out which part of the screen an interface covers and how much its layout is scaled. Both
 * answers come from the outermost canvas, found by climbing the parents, so nested canvases share
 * its area and scale.
 */
#include "platform/ui/canvas.h"

#include "platform/engine.h"
#include "platform/screen.h"

#include <algorithm>

namespace dt {

namespace {
const Canvas* enclosingCanvas(const SceneObject& object)
{
    // Starts at the parent, so a canvas never counts as enclosing itself.
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (const Canvas* canvas = o->get<Canvas>())
            return canvas;
    return nullptr;
}
} // namespace

bool Canvas::isRoot() const { return enclosingCanvas(object()) == nullptr; }

const Canvas& Canvas::root() const
{
    const Canvas* outermost = this;
    while (const Canvas* outer = enclosingCanvas(outermost->object()))
        outermost = outer;
    return *outermost;
}

namespace {
float fitScale(glm::vec2 area, glm::vec2 reference)
{
    // The floor of 1 avoids division by zero. An area of 1920 x 1440 against 1280 x 720 gives 1.5
    // and 2, so 1.5 is used.
    glm::vec2 ratios = area / glm::max(reference, glm::vec2(1.0f));
    return std::min(ratios.x, ratios.y);
}
} // namespace

PixelRect Canvas::area() const
{
    const Canvas& outermost = root();
    const glm::vec2 size = screen().size();
    if (!outermost.keepsClearOfInsets)
        return {{0.0f, 0.0f}, size};
    // The insets scale as the banner's own full-screen canvas does.
    const ScreenInsets& insets = screen().interfaceInsets();
    const float unit = fitScale(size, outermost.referenceResolution);
    const float top = std::clamp(insets.top * unit, 0.0f, size.y);
    // Limited to what the top inset left, so the height cannot go negative.
    const float bottom = std::clamp(insets.bottom * unit, 0.0f, size.y - top);
    return {{0.0f, bottom}, {size.x, size.y - top - bottom}};
}

float Canvas::scaleFactor() const { return fitScale(area().size, root().referenceResolution); }

} // namespace dt
