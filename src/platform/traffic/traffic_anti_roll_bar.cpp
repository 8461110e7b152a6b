#include "platform/traffic/traffic_anti_roll_bar.h"

#include "platform/engine.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

namespace dt {

void TrafficAntiRollBar::onStart() { body_ = get<RigidBody>(); }

void TrafficAntiRollBar::onPhysicsStep()
{
    RigidBody* body = body_.get();
    if (!body || body->isKinematic())
        return;
    const glm::vec3 up = transform().up();
    const glm::vec3 worldUp{0, 1, 0};
    glm::vec3 axis = glm::cross(up, worldUp);
    const float sine = glm::length(axis);
    const float tilt = std::atan2(sine, glm::dot(up, worldUp));
    axis = sine > 1e-5f ? axis / sine : glm::vec3(0.0f);
    glm::vec3 spin = body->angularVelocity();
    spin.y = 0.0f;
    const glm::vec3 torque = body->mass() * (stiffness * tilt * axis - damping * spin);
    const float size = glm::length(torque);
    if (size < 1e-3f)
        return;
    // A torque as two opposite forces a metre either side of the centre.
    const glm::vec3 lever = std::abs(glm::dot(torque / size, worldUp)) < 0.9f
                                ? glm::normalize(glm::cross(torque, worldUp))
                                : glm::vec3(1, 0, 0);
    const glm::vec3 force = glm::cross(torque, lever) / 2.0f;
    const glm::vec3 centre = transform().position();
    body->addForceAtPosition(force, centre + lever);
    body->addForceAtPosition(-force, centre - lever);
}

} // namespace dt
