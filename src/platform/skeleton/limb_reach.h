#pragma once

#include <glm/glm.hpp>

namespace dt {

class Transform;

// Two-bone reach: turns `upper` (a shoulder or hip) and `lower` (an elbow or
// knee) so that `end` (a wrist or ankle) comes to `target`, as far as the
// limb's length allows, keeping the way the joint already bends. `weight`
// 0 leaves the limb, 1 reaches the target fully.
void reachFor(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target, float weight);

} // namespace dt
