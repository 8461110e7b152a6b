#pragma once

#include "platform/component.h"

namespace dt {

// A kit effect (blood, muzzle flash): plays when its object is shown and
// hides the object again after `seconds`.
class KitEffect : public Component {
public:
    float seconds = 0.15f;

protected:
    void onEnable() override { shownFor_ = 0.0f; }
    void onFrame() override;

private:
    float shownFor_ = 0.0f;
};

} // namespace dt
