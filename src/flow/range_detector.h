#pragma once

#include "platform/component.h"

namespace dt {

// The range of a spawned police unit, a trigger volume directly under it: the
// unit is removed a few seconds after the player has left it.
class RangeDetector : public Component {
public:
    static void bindOperations(OperationTable& t);

    void DestroyPolice();

protected:
    void onTriggerExit(Collider& other) override;
};

} // namespace dt
