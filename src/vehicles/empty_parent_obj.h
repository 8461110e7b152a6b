#pragma once

#include "platform/component.h"

namespace dt {

// Lets an object authored inside a vehicle (or any parent) live on in world space.
class EmptyParentObj : public Component {
protected:
    void onStart() override;
};

} // namespace dt
