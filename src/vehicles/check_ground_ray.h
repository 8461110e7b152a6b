#pragma once

#include "platform/component.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ref.h"

#include <cstdint>
#include <optional>

namespace dt {

// On each car and bike: while enabled, shows the vehicle's exit button only
// when a short ray from `raypoint` finds ground, so nobody steps out in mid-air.
class CheckGroundRay : public Component {
public:
    static constexpr float rayLength = 0.5f;

    Ref<SceneObject> raypoint;
    std::optional<RaycastHit> hit;
    std::uint32_t mask = 0;
    Ref<SceneObject> VehicleOutBtn;
    bool Bike = false;

protected:
    void onStart() override;
    void onFrame() override;
};

} // namespace dt
