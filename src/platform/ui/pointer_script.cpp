#include "platform/ui/pointer_script.h"

#include "platform/engine.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_rect.h"

namespace dt {

namespace {
constexpr int script = PointerRouter::scriptPointer;

PointerRouter& routerOf(const SceneObject& target) { return target.world().engine().pointers(); }
} // namespace

void pointerDown(SceneObject& target, glm::vec2 position) { routerOf(target).pressOn(script, target, position); }

void drag(SceneObject& target, glm::vec2 delta)
{
    PointerRouter& router = routerOf(target);
    if (router.pressedOn(script) != &target)
        router.pressOn(script, target, layoutRectOf(target).center());
    router.move(script, router.positionOf(script) + delta);
}

void pointerUp(SceneObject& target) { routerOf(target).releaseOn(script, target); }

void dragGesture(SceneObject& target, glm::vec2 delta)
{
    pointerDown(target, layoutRectOf(target).center());
    drag(target, delta);
    pointerUp(target);
}

} // namespace dt
