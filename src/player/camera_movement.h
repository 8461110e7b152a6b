#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

namespace dt {

class Camera;
class Transform;

// Drag to orbit: while the primary pointer is held, `cam` circles `target`
// at `distanceToTarget`, half a turn for a drag across the whole screen.
class CameraMovement : public Component {
public:
    Ref<Camera> cam;
    Ref<SceneObject> target;
    float distanceToTarget = 10.0f;
    // The pointer when last seen, 0..1 across the screen.
    glm::vec3 previousPosition{0.0f};

protected:
    void onFrame() override;

private:
    bool pressedOnce_ = false;
};

} // namespace dt
