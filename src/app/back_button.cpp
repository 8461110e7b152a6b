/*
 * A name with no object, no Button or a refused press falls through to the next, so at most one
 * button takes a press per call.
 */
#include "app/back_button.h"

#include "platform/ui/button.h"
#include "platform/world.h"

namespace dt {

bool pressBackButton(const World& world)
{
    for (const char* name : {"Back", "PauseButton"})
        if (SceneObject* object = world.find(name))
            if (Button* button = object->get<Button>(); button && button->press())
                return true;
    return false;
}

} // namespace dt
