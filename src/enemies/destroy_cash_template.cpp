/*
 * Schedules the removal of its object once, at start, using DestroyTime.
 */
#include "enemies/destroy_cash_template.h"

#include "platform/engine.h"

namespace dt {

void DestroyCashTemplate::onStart() { world().destroy(object(), DestroyTime); }

} // namespace dt
