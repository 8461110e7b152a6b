#pragma once

#include "platform/component.h"

namespace dt {

// Removes its object WaitTimeBeforeDestroy whole seconds after it starts,
// through the delayed call DestroyThis.
class DestroyObject : public Component {
public:
    static void bindOperations(OperationTable& t);

    int WaitTimeBeforeDestroy = 0;

    void DestroyThis();

protected:
    void onStart() override;
};

} // namespace dt
