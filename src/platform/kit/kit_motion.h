#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dt {

// `now` turned about the vertical toward facing the level `direction`, by at
// most `maxDegrees`. A zero direction keeps `now`.
glm::quat turnToward(const glm::quat& now, const glm::vec3& direction, float maxDegrees);

} // namespace dt
