#include "platform/ui/canvas.h"

#include "platform/engine.h"
#include "platform/screen.h"

#include <algorithm>

namespace dt {

namespace {
const Canvas* enclosingCanvas(const SceneObject& object)
{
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

float Canvas::scaleFactor() const
{
    const Canvas& outermost = root();
    glm::vec2 ratios = screen().size() / glm::max(outermost.referenceResolution, glm::vec2(1.0f));
    return std::min(ratios.x, ratios.y);
}

} // namespace dt
