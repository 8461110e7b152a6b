#include "flow/check_collision_area.h"

#include "platform/physics/collider.h"
#include "platform/scene_object.h"

namespace dt {

void CheckCollisionArea::onStart() { CollisionDetected = false; }

void CheckCollisionArea::onTriggerEnter(Collider& other)
{
    if (other.object().layer() == watchedLayer)
        CollisionDetected = true;
}

void CheckCollisionArea::onTriggerExit(Collider& other)
{
    if (other.object().layer() == watchedLayer)
        CollisionDetected = false;
}

} // namespace dt
