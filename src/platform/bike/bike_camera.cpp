/*
 * Moves a chase view toward a point behind and above followTarget, then aims it. Enabling jumps
 * there at once; later frames close part of the gap.
 */
#include "platform/bike/bike_camera.h"

#include "platform/engine.h"

#include <cmath>

namespace dt {

void BikeCamera::onEnable() { follow(1.0f); }

// Independent of frame rate: at rate 6, 0.1 s closes 45% of the gap, however it is divided.
void BikeCamera::onLateFrame() { follow(1.0f - std::exp(-followRate * gameClock().deltaTime())); }

void BikeCamera::follow(float fraction)
{
    SceneObject* bike = followTarget.get();
    if (!bike)
        return;
    const Transform& t = bike->transform();
    glm::vec3 back = -t.forward();
    back.y = 0.0f;
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0, 0, -1);
    glm::vec3 wanted = t.position() + back * distance + glm::vec3(0, height, 0);
    Transform& view = transform();
    view.setPosition(view.position() + (wanted - view.position()) * fraction);
    glm::vec3 look = rider ? rider->transform().position() : t.position() + glm::vec3(0, lookHeight, 0);
    view.lookAt(look);
}

} // namespace dt
