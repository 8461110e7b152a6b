/*
 * Schedules the removal of its object at start, with a fixed delay.
 */
#include "enemies/destroy_wasted_object.h"

#include "platform/engine.h"

namespace dt {

void DestroyWastedObject::onStart() { world().destroy(object(), delay); }

} // namespace dt
