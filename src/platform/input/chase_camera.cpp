/*
 * Moves the view toward a point behind and above the target, then turns it to look. Both callers
 * share follow: a fraction of 1 jumps there, a smaller one closes that part of the gap.
 */
#include "platform/input/chase_camera.h"

#include "platform/engine.h"
#include "platform/scene_object.h"

#include <cmath>

namespace dt {

// A fresh view starts behind the target rather than sweeping in from afar.
void ChaseCamera::onEnable() { follow(1.0f); }

// At rate 5 and 0.02 s the fraction is 1 - e^(-0.1), about 0.095. The exponential keeps the pace
// the same at different frame rates.
void ChaseCamera::onLateFrame() { follow(1.0f - std::exp(-followRate * gameClock().deltaTime())); }

void ChaseCamera::follow(float fraction)
{
    SceneObject* followed = target.get();
    if (!followed)
        return;
    const Transform& t = followed->transform();
    glm::vec3 back = -t.forward();
    // Flattened so the target's pitch does not raise or lower the view; a target facing straight
    // up or down falls back to world -z.
    back.y = 0.0f;
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0, 0, -1);
    glm::vec3 wanted = t.position() + back * distance + glm::vec3(0, height, 0);
    Transform& view = transform();
    view.setPosition(view.position() + (wanted - view.position()) * fraction);
    SceneObject* looked = lookAt.get();
    view.lookAt(looked ? looked->transform().position() : t.position() + glm::vec3(0, lookHeight, 0));
}

} // namespace dt
