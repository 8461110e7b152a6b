#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

namespace dt {

class SceneObject;

// The chase view of a vehicle, on the object with the Camera: behind and above
// its target, swinging round after it as it turns, and looking at `lookAt`
// (a rider) when one is set, else just above the target. Walls, cars and
// people between the vehicle and the eye pull the eye in front of them at
// once; it eases back out when the way is clear.
class ChaseCamera : public Component {
public:
    Ref<SceneObject> target;
    // When set, the view aims `lookAtHeight` above it instead of
    // `lookHeight` above the target.
    Ref<SceneObject> lookAt;
    float distance = 7.0f;
    float height = 2.6f;
    float lookHeight = 1.0f;
    float lookAtHeight = 0.0f;
    // How fast the view closes the gap: 1 - e^(-rate * seconds) of it.
    float followRate = 5.0f;
    bool avoidObstacles = true;
    float obstacleMargin = 0.3f;

protected:
    void onEnable() override;
    void onLateFrame() override;

private:
    void follow(float fraction, float seconds);
    // The eye moved in front of whatever stands between it and the target.
    glm::vec3 inFrontOfBlockers(const glm::vec3& eye, const glm::vec3& lookPoint, float seconds);

    glm::vec3 chased_{0.0f};
    float shownShare_ = 1.0f;
};

} // namespace dt
