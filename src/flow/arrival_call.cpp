#include "flow/arrival_call.h"

#include "platform/engine.h"
#include "platform/missing_reference.h"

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
