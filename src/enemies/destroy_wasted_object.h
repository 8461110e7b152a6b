#pragma once

#include "platform/component.h"

namespace dt {

// Removes its object 5 s after it starts.
class DestroyWastedObject : public Component {
public:
    static constexpr float delay = 5.0f;

protected:
    void onStart() override;
};

} // namespace dt
