#include "platform/ui/ui_rect.h"

#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"

namespace dt {

namespace {
const Screen& screenOf(const SceneObject& object) { return object.world().engine().screen(); }

PixelRect wholeScreen(const SceneObject& object) { return {{0.0f, 0.0f}, screenOf(object).size()}; }

const Canvas* rootCanvasOn(const SceneObject& object)
{
    const Canvas* canvas = object.get<Canvas>();
    return canvas && canvas->isRoot() ? canvas : nullptr;
}

PixelRect place(const UiRect& rect, const PixelRect& parent, float scale)
{
    glm::vec2 anchorLow = parent.min + rect.anchorMin * parent.size;
    glm::vec2 anchorHigh = parent.min + rect.anchorMax * parent.size;
    glm::vec2 size = anchorHigh - anchorLow + rect.size * scale;
    glm::vec2 pivotAt = glm::mix(anchorLow, anchorHigh, rect.pivot) + rect.offset * scale;
    return {pivotAt - size * rect.pivot, size};
}

// Grown about its centre to the physical size, then moved back inside the
// parent where it went past an edge.
PixelRect keepPhysicalSize(PixelRect placed, float millimetres, const PixelRect& parent, const SceneObject& object)
{
    const float dpi = screenOf(object).dotsPerInch();
    if (millimetres <= 0.0f || dpi <= 0.0f)
        return placed;
    const glm::vec2 least(millimetres * dpi / 25.4f);
    if (placed.size.x >= least.x && placed.size.y >= least.y)
        return placed;
    const glm::vec2 size = glm::max(placed.size, least);
    // Grown, it must not reach under the banner either.
    glm::vec2 low = parent.min, high = parent.max();
    if (const Canvas* canvas = object.getInParent<Canvas>(true)) {
        const PixelRect clear = canvas->areaClearOfInsets();
        low = glm::max(low, clear.min);
        high = glm::min(high, clear.max());
    }
    glm::vec2 min = placed.center() - size * 0.5f;
    min = glm::max(glm::min(min, high - size), low);
    return {min, size};
}
} // namespace

PixelRect layoutRectOf(const SceneObject& object)
{
    if (const Canvas* canvas = rootCanvasOn(object))
        return canvas->area();
    if (const UiRect* rect = object.get<UiRect>()) {
        if (rect->fillsScreen)
            return wholeScreen(object);
        PixelRect parent =
            object.parent() && !rect->placedOnScreen ? layoutRectOf(*object.parent()) : wholeScreen(object);
        return keepPhysicalSize(place(*rect, parent, canvasScaleOf(object)), rect->minimumMillimetres, parent, object);
    }
    return object.parent() ? layoutRectOf(*object.parent()) : wholeScreen(object);
}

float canvasScaleOf(const SceneObject& object)
{
    if (const Canvas* canvas = object.getInParent<Canvas>(true))
        return canvas->scaleFactor();
    return 1.0f;
}

PixelRect UiRect::screenRect() const { return layoutRectOf(object()); }

} // namespace dt
