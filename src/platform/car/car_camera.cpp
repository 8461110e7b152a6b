/*
 * Keeps a view behind and above a car, easing toward that place after each frame and jumping there
 * when enabled. Without a target it stays put.
 */
#include "platform/car/car_camera.h"

#include "platform/car/car_controller.h"
#include "platform/engine.h"

#include <cmath>

namespace dt {

// A fresh view starts behind the car rather than sweeping in from afar.
void CarCamera::onEnable() { follow(1.0f); }

void CarCamera::onLateFrame() { follow(1.0f - std::exp(-followRate * gameClock().deltaTime())); }

void CarCamera::follow(float fraction)
{
    CarController* car = target.get();
    if (!car)
        return;
    const Transform& t = car->transform();
    glm::vec3 back = -t.forward();
    back.y = 0.0f;
    // A car pointing straight up or down has no level backward direction, and normalizing a
    // near-zero vector would fail.
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0, 0, -1);
    glm::vec3 wanted = t.position() + back * distance + glm::vec3(0, height, 0);
    Transform& view = transform();
    view.setPosition(view.position() + (wanted - view.position()) * fraction);
    view.lookAt(t.position() + glm::vec3(0, lookHeight, 0));
}

} // namespace dt
