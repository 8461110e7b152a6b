/*
 * Runs the bound operations in list order at start; one without a target is reported and skipped,
 * so the rest still run.
 */
#include "flow/arrival_call.h"

#include "flow/missing_reference.h"
#include "platform/engine.h"

namespace dt {

void ArrivalCall::onStart()
{
    for (const Binding& call : onArrive)
        if (!call.target)
            reportMissing(*this, call.operation);
        else
            world().call(call);
}

} // namespace dt
