/*
 * Forwards enabling and disabling to `shown`; an empty reference is skipped.
 */
#include "platform/show_while_active.h"

#include "platform/scene_object.h"

namespace dt {

void ShowWhileActive::show(bool visible)
{
    if (SceneObject* o = shown.get())
        o->setActive(visible);
}

} // namespace dt
