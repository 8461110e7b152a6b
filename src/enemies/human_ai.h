#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class PedestrianController;

// A pedestrian's wish to face someone: while `FollowPlayer` is set it turns to
// look at `Target`. Nothing sets either, so it stays still; what it would do
// when the player comes or goes through its trigger is nothing yet.
class HumanAi : public Component {
public:
    Ref<PedestrianController> _pedestrianController;
    Ref<SceneObject> Target;
    bool FollowPlayer = false;

protected:
    void onStart() override;
    void onFrame() override;
};

} // namespace dt
