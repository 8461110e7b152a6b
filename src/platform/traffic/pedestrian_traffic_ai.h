#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Collider;
class PedestrianController;

// The pedestrian's road sense: before stepping onto a crossing it waits at the
// kerb while a vehicle is moving near it, then crosses.
class PedestrianTrafficAI : public Component {
public:
    float checkInterval = 0.25f;
    // Start looking this far before the kerb.
    float kerbDistance = 2.0f;
    // How far either way along the road a moving vehicle makes it wait.
    float watchDistance = 12.0f;

    bool waiting() const { return waiting_; }

protected:
    void onStart() override;
    void onDisable() override;
    void onFrame() override;

private:
    bool trafficNear(glm::vec3 a, glm::vec3 b) const;

    Ref<PedestrianController> controller_;
    float untilCheck_ = 0.0f;
    bool waiting_ = false;
};

// Whether the body of `collider` is a vehicle on the move.
bool movingVehicle(const Collider& collider);

} // namespace dt
