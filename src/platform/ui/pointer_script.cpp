/*
 * Drives the shared router with its script pointer, so scripted gestures deliver the same steps as
 * real ones.
 */
#include "platform/ui/pointer_script.h"

#include "platform/engine.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_rect.h"

namespace dt {

namespace {
constexpr int script = PointerRouter::scriptPointer;
}

void pointerDown(SceneObject& target, glm::vec2 position) { pointers().pressOn(script, target, position); }

void drag(SceneObject& target, glm::vec2 delta)
{
    PointerRouter& router = pointers();
    // Pressing on a new target while the script pointer is down elsewhere cancels the old press,
    // without a click, before the move.
    if (router.pressedOn(script) != &target)
        router.pressOn(script, target, layoutRectOf(target).center());
    router.move(script, router.positionOf(script) + delta);
}

void pointerUp(SceneObject& target) { pointers().releaseOn(script, target); }

void dragGesture(SceneObject& target, glm::vec2 delta)
{
    pointerDown(target, layoutRectOf(target).center());
    drag(target, delta);
    pointerUp(target);
}

} // namespace dt
