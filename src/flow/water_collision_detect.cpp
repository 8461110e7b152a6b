#include "flow/water_collision_detect.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace dt {

void WaterCollisionDetect::onTriggerEnter(Collider& other)
{
    SceneObject& entering = other.object();
    // The tag sits on a part of the vehicle (its bumper); the whole vehicle,
    // the body that part moves with, sinks.
    if (entering.compareTag(tag::Vehicle)) {
        RigidBody* vehicle = other.attachedRigidBody();
        world().destroy(vehicle ? vehicle->object() : entering);
    }
    if (entering.compareTag(tag::Player))
        if (GameController* controller = GameController::Instance.get())
            controller->LevelFailed();
}

} // namespace dt
