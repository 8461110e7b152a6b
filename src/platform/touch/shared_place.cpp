/*
 * Keeps the yielder's active flag opposite to the taker's, counting a missing taker as hidden;
 * writes only on change.
 */
#include "platform/touch/shared_place.h"

#include "platform/scene_object.h"

namespace dt {

void SharedPlace::settle()
{
    SceneObject* over = taker.get();
    SceneObject* under = yielder.get();
    if (!under)
        return;
    bool free = !over || !over->activeSelf();
    if (under->activeSelf() != free)
        under->setActive(free);
}

} // namespace dt
