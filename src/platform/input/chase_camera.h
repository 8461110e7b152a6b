#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class SceneObject;

// The chase view of a vehicle, on the object with the Camera: behind and above
// its target, swinging round after it as it turns, and looking at `lookAt`
// (a rider) when one is set, else just above the target.
class ChaseCamera : public Component {
public:
    Ref<SceneObject> target;
    Ref<SceneObject> lookAt;
    float distance = 7.0f;
    float height = 2.6f;
    float lookHeight = 1.0f;
    // How fast the view closes the gap: 1 - e^(-rate * seconds) of it.
    float followRate = 5.0f;

protected:
    void onEnable() override;
    void onLateFrame() override;

private:
    void follow(float fraction);
};

} // namespace dt
