/*
 * Switches the referenced object on or off, and does nothing when the reference is empty.
 */
#include "platform/hide_while_active.h"

#include "platform/scene_object.h"

namespace dt {

void HideWhileActive::show(bool visible)
{
    if (SceneObject* o = hidden.get())
        o->setActive(visible);
}

} // namespace dt
