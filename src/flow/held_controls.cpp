/*
 * Looks for a component that binds "Release" and calls it by name on its object, at most once per
 * object, going down through children for whole panels.
 */
#include "flow/held_controls.h"

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace dt {

void releaseHeld(SceneObject& control)
{
    for (const auto& component : control.components())
        if (component->operations().find("Release")) {
            world().callOnObject(control, "Release");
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
