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
    if (!root().keepsClearOfInsets)
        return {screen().safeAreaMin(), screen().safeAreaSize()};
    return areaClearOfInsets();
}

PixelRect Canvas::areaClearOfInsets() const
{
    const Canvas& outermost = root();
    const PixelRect safe{screen().safeAreaMin(), screen().safeAreaSize()};
    // The insets scale as the banner's own canvas does.
    const ScreenInsets& insets = screen().interfaceInsets();
    const float unit = fitScale(safe.size, outermost.referenceResolution);
    const float top = std::clamp(insets.top * unit, 0.0f, safe.size.y);
    const float bottom = std::clamp(insets.bottom * unit, 0.0f, safe.size.y - top);
    return {{safe.min.x, safe.min.y + bottom}, {safe.size.x, safe.size.y - top - bottom}};
}

float Canvas::scaleFactor() const { return fitScale(area().size, root().referenceResolution); }

} // namespace dt
