#pragma once

#include <glm/glm.hpp>

namespace dt {

// What a driver's thumbs put on the pedals and the wheel: -1 (brake or
// reverse, full left) to 1 (full throttle, full right).
struct Pedals {
    float throttle = 0.0f;
    float steer = 0.0f;
};

// Closed-loop driving toward a point on the ground (x, z): the wheel turned by
// the heading error, the throttle held to a speed that suits the turn ahead
// and eases off near the point. `forward` is the car's facing on the ground,
// `speed` its speed along it in m/s.
Pedals steerToward(glm::vec2 position, glm::vec2 forward, float speed, glm::vec2 point);

} // namespace dt
