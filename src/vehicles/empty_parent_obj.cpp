/*
 * Detaches its object from its parent once, at start.
 */
#include "vehicles/empty_parent_obj.h"

#include "platform/scene_object.h"

namespace dt {

void EmptyParentObj::onStart() { object().setParent(nullptr); }

} // namespace dt
