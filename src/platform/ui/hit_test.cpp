#include "platform/ui/hit_test.h"

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <ranges>

namespace dt {

namespace {
bool catchesPointer(const SceneObject& object)
{
    const Image* image = object.get<Image>();
    const Text* text = object.get<Text>();
    return (image && image->enabled() && image->pointerTarget) || (text && text->enabled() && text->pointerTarget);
}

SceneObject* topmostIn(SceneObject& object, glm::vec2 point)
{
    if (!object.activeInHierarchy() || !groupsBlockPointer(object))
        return nullptr;
    if (const Canvas* canvas = object.get<Canvas>(); canvas && !canvas->enabled())
        return nullptr;
    // Children are tried before the object's own rectangle is looked at, so a child placed outside
    // its parent can still be hit.
    for (SceneObject* child : object.children() | std::views::reverse)
        if (SceneObject* found = topmostIn(*child, point))
            return found;
    if (catchesPointer(object) && layoutRectOf(object).contains(point))
        return &object;
    return nullptr;
}

bool isPassive(const Component& c)
{
    return dynamic_cast<const UiRect*>(&c) || dynamic_cast<const Text*>(&c) || dynamic_cast<const Image*>(&c) ||
           dynamic_cast<const Canvas*>(&c) || dynamic_cast<const CanvasGroup*>(&c) || dynamic_cast<const UiEffect*>(&c);
}

bool hasReceiver(const SceneObject& object)
{
    // A component marked destroyed stays in the list until the world sweeps, so it is skipped
    // here.
    return std::ranges::any_of(object.components(), [](const auto& c) { return !c->destroyed() && !isPassive(*c); });
}
} // namespace

SceneObject* topmostUnder(const World& world, glm::vec2 screenPoint)
{
    std::vector<Canvas*> roots = world.findComponents<Canvas>();
    std::erase_if(roots, [](const Canvas* c) { return !c->enabled() || !c->isRoot(); });
    // Later creations first, so that among equal orders the later one is on top.
    std::ranges::reverse(roots);
    std::ranges::stable_sort(roots, std::greater<>{}, &Canvas::sortOrder);
    for (Canvas* canvas : roots)
        if (SceneObject* found = topmostIn(canvas->object(), screenPoint))
            return found;
    return nullptr;
}

SceneObject* pointerReceiverFor(SceneObject& hit)
{
    for (SceneObject* o = &hit; o; o = o->parent()) {
        if (hasReceiver(*o))
            return o;
        // Tested after hasReceiver, so a component on the root canvas's own object can still
        // receive.
        if (const Canvas* canvas = o->get<Canvas>(); canvas && canvas->isRoot())
            break;
    }
    return nullptr;
}

} // namespace dt
