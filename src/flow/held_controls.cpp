#include "flow/held_controls.h"

#include "platform/scene_object.h"
#include "platform/world.h"

namespace dt {

void releaseHeld(SceneObject& control)
{
    for (const auto& component : control.components())
        if (component->operations().find("Release")) {
            control.world().callOnObject(control, "Release");
            return;
        }
}

void releaseHeldUnder(SceneObject& root)
{
    releaseHeld(root);
    for (SceneObject* child : root.children())
        releaseHeldUnder(*child);
}

} // namespace dt
