#pragma once

#include "platform/component.h"
#include "platform/physics/raycast_hit.h"

#include <cstdint>
#include <functional>

namespace dt {

// A kit bullet: travels along its forward each frame, sweeping a ray over the
// stretch it covers, and reports the first solid collider it meets as a ray
// hit, then removes itself. What a hit does is the impact rule's business;
// without one the hit goes to the kit's damage receivers.
class KitBullet : public Component {
public:
    using ImpactRule = std::function<void(const KitBullet& bullet, const RaycastHit& hit)>;

    float speed = 70.0f;
    float range = 90.0f;
    int damage = 20;
    std::uint32_t ignoredLayers = 0;
    ImpactRule impact;

    glm::vec3 direction() const;

protected:
    void onFrame() override;

private:
    void strike(const RaycastHit& hit);
    float travelled_ = 0.0f;
    bool spent_ = false;
};

// The kit's own impact: the damage receiver on the hit object takes it.
void passToReceiver(const KitBullet& bullet, const RaycastHit& hit);

} // namespace dt
