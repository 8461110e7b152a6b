/*
 * Turns a rotation toward a level direction by a limited step, shared by fighters and the player.
 */
#include "platform/kit/kit_motion.h"

#include <cmath>

namespace dt {

glm::quat turnToward(const glm::quat& now, const glm::vec3& direction, float maxDegrees)
{
    const glm::vec2 level{direction.x, direction.z};
    if (glm::length(level) < 1e-5f)
        return now;
    // Angles count from +z, so direction (1, 0, 0) gives 90 degrees.
    const glm::quat goal = glm::angleAxis(std::atan2(level.x, level.y), glm::vec3(0, 1, 0));
    const float angle = glm::angle(glm::normalize(glm::inverse(now) * goal));
    const float step = glm::radians(maxDegrees);
    if (angle <= step || angle < 1e-5f)
        return goal;
    // With 90 degrees left and a 9 degree step, the fraction is 0.1.
    return glm::normalize(glm::slerp(now, goal, step / angle));
}

} // namespace dt
