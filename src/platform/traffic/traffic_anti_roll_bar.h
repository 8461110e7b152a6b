#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class RigidBody;

// Keeps a traffic car that physics has taken over (after a crash or a hit) on
// its wheels: a torque that turns its up axis back to the world's and damps
// rolling and pitching. A cruising (kinematic) car needs none.
class TrafficAntiRollBar : public Component {
public:
    // Per kilogram: righting per radian of tilt, and damping per radian per second.
    float stiffness = 6.0f;
    float damping = 2.5f;

protected:
    void onStart() override;
    void onPhysicsStep() override;

private:
    Ref<RigidBody> body_;
};

} // namespace dt
