/*
 * Each frame a ray along the forward axis of `raypoint`, which therefore has to face the ground,
 * decides whether the exit button is active.
 */
#include "vehicles/check_ground_ray.h"

#include "flow/game_controller.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace dt {

void CheckGroundRay::onStart()
{
    GameController* controller = GameController::Instance.get();
    if (!controller)
        return;
    VehicleOutBtn = Bike ? controller->BikeOutBtn : controller->CarOutBtn;
}

void CheckGroundRay::onFrame()
{
    // Without a ray point the hit is empty, which hides the button.
    SceneObject* from = raypoint.get();
    hit = from ? physics().raycast(Ray{from->transform().position(), from->transform().forward()}, rayLength, mask)
               : std::nullopt;
    if (SceneObject* button = VehicleOutBtn.get())
        button->setActive(hit.has_value());
}

} // namespace dt
