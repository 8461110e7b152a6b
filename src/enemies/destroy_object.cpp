/*
 * Schedules DestroyThis by name at start; bindOperations registers that name so the delayed call
 * can reach the method.
 */
#include "enemies/destroy_object.h"

#include "platform/engine.h"

namespace dt {

void DestroyObject::bindOperations(OperationTable& t) { t.add("DestroyThis", &DestroyObject::DestroyThis); }

void DestroyObject::onStart() { invoke("DestroyThis", static_cast<float>(WaitTimeBeforeDestroy)); }

void DestroyObject::DestroyThis() { world().destroy(object()); }

} // namespace dt
