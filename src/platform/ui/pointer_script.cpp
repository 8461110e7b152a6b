#include "platform/ui/pointer_script.h"

#include "platform/engine.h"
#include "platform/input/screen.h"
#include "platform/ui/ui_rect.h"

namespace dt {

namespace {
constexpr int script = PointerRouter::scriptPointer;
}

void pointerDown(SceneObject& target, glm::vec2 position) { screen().pointers().pressOn(script, target, position); }

void drag(SceneObject& target, glm::vec2 delta)
{
    PointerRouter& pointers = screen().pointers();
    if (pointers.pressedOn(script) != &target)
        pointers.pressOn(script, target, layoutRectOf(target).center());
    pointers.move(script, pointers.positionOf(script) + delta);
}

void pointerUp(SceneObject& target) { screen().pointers().releaseOn(script, target); }

void dragGesture(SceneObject& target, glm::vec2 delta)
{
    pointerDown(target, layoutRectOf(target).center());
    drag(target, delta);
    pointerUp(target);
}

} // namespace dt
