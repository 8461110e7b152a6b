/*
 * Blends two poses by elapsed game time and holds the last one afterwards.
 */
#include "flow/glide_path.h"

#include "platform/engine.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace dt {

Pose GlidePath::poseAt(float elapsed) const
{
    // A duration of zero or less goes straight to the end. Otherwise a quarter of the way eases to
    // about 0.156.
    float t = seconds > 0.0f ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
    float eased = t * t * (3.0f - 2.0f * t);
    return {glm::mix(from.position, to.position, eased), glm::slerp(from.rotation, to.rotation, eased)};
}

void GlidePath::onStart() { transform().setPose(poseAt(0.0f)); }

void GlidePath::onFrame()
{
    elapsed_ += gameClock().deltaTime();
    transform().setPose(poseAt(elapsed_));
}

} // namespace dt
