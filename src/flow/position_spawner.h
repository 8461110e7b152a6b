#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// Puts the player on a spot shortly after it becomes active.
class PositionSpawner : public Component {
public:
    static void bindOperations(OperationTable& t);

    Ref<SceneObject> player;
    // Read as local values: it is expected at the top of the hierarchy.
    Ref<SceneObject> target;

    void PlayerSetPositionDelay();

protected:
    void onStart() override;
};

} // namespace dt
