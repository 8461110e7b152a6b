#include "vehicles/level_vehicle_marker.h"

#include "game/vocabulary.h"
#include "platform/scene_object.h"

namespace dt {

// A ridden vehicle carries the player's tag.
void LevelVehicleMarker::onFrame()
{
    if (SceneObject* m = marker.get()) {
        const bool parked = !object().compareTag(tag::Player);
        if (m->activeSelf() != parked)
            m->setActive(parked);
    }
}

} // namespace dt
