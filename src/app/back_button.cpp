#include "app/back_button.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>
#include <vector>

namespace dt {

namespace {

// Topmost first, as the interface is drawn from the bottom up: canvases by
// their order, later siblings over earlier ones, children over their parent.
// Stops at the first full-screen backdrop.
void collectTopmostFirst(const SceneObject& object, std::vector<const SceneObject*>& out, bool& covered)
{
    if (covered || !object.activeInHierarchy())
        return;
    for (const SceneObject* child : object.children() | std::views::reverse)
        collectTopmostFirst(*child, out, covered);
    if (covered)
        return;
    out.push_back(&object);
    if (const UiRect* rect = object.get<UiRect>(); rect && rect->fillsScreen && rect->enabled())
        covered = true;
}

std::vector<const SceneObject*> reachableTopmostFirst(const World& world)
{
    std::vector<Canvas*> roots = world.findComponents<Canvas>();
    std::erase_if(roots, [](const Canvas* c) { return !c->enabled() || !c->isRoot(); });
    std::ranges::reverse(roots);
    std::ranges::stable_sort(roots, std::greater<>{}, &Canvas::sortOrder);
    std::vector<const SceneObject*> out;
    bool covered = false;
    for (const Canvas* canvas : roots)
        collectTopmostFirst(canvas->object(), out, covered);
    // Buttons outside any canvas (a bare one in a test, say) come last.
    if (!covered)
        for (const Button* button : world.findComponents<Button>())
            if (!button->object().getInParent<Canvas>(true))
                out.push_back(&button->object());
    return out;
}

} // namespace

bool pressBackButton(const World& world)
{
    const std::vector<const SceneObject*> reachable = reachableTopmostFirst(world);
    for (const char* name : {"AdClose", "Back", "CloseBtn", "ContinueBtn", "Home", "PauseButton"})
        for (const SceneObject* object : reachable)
            if (object->name() == name)
                if (Button* button = object->get<Button>(); button && button->press())
                    return true;
    return false;
}

} // namespace dt
