#include "vehicles/gear_lever.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "platform/ui/scrollbar.h"
#include "vehicles/car_component.h"
#include "vehicles/drive_vehicleee.h"

#include <glm/geometric.hpp>

namespace dt {

void GearLever::onFrame()
{
    Scrollbar* gear = lever.get();
    const DriveVehicleee* drive = driver.get();
    const CarComponent* car = drive ? drive->carComponents.get() : nullptr;
    const RigidBody* body = car ? car->_rigidbody.get() : nullptr;
    if (!gear || !body)
        return;
    const float ahead = glm::dot(body->velocity(), car->transform().forward());
    if (ahead < -shiftSpeed)
        gear->setValue(1.0f);
    else if (ahead > shiftSpeed)
        gear->setValue(0.0f);
}

} // namespace dt
