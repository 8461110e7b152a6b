#include "flow/water_collision_detect.h"

#include "flow/game_controller.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace dt {

void WaterCollisionDetect::onTriggerEnter(Collider& other)
{
    SceneObject& entering = other.object();
    if (entering.compareTag("Vehicle"))
        world().destroy(entering);
    if (entering.compareTag("Player"))
        if (GameController* controller = GameController::Instance.get())
            controller->LevelFailed();
}

} // namespace dt
