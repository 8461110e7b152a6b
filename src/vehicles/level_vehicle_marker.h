#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// On a level's own car or bike: its marker shows where it waits until the
// player rides it, and again whenever he leaves it standing.
class LevelVehicleMarker : public Component {
public:
    Ref<SceneObject> marker;

protected:
    void onFrame() override;
};

} // namespace dt
