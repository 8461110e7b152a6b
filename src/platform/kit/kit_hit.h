#pragma once

#include <glm/glm.hpp>

namespace dt {

// One blow from a kit weapon: a bullet, a grenade's blast.
struct KitHit {
    int damage = 0;
    glm::vec3 point{0.0f};
    // Unit length, the way the blow travelled.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

} // namespace dt
