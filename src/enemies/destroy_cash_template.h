#pragma once

#include "platform/component.h"

namespace dt {

// Removes its object DestroyTime seconds after it starts.
class DestroyCashTemplate : public Component {
public:
    float DestroyTime = 0.0f;

protected:
    void onStart() override;
};

} // namespace dt
