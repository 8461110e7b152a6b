#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// The chase view of a motorbike, on the object with the Camera: behind its
// follow target, looking at the rider when one is set, else at the bike.
class BikeCamera : public Component {
public:
    Ref<SceneObject> followTarget;
    Ref<SceneObject> rider;
    float distance = 4.5f;
    float height = 1.9f;
    float lookHeight = 1.0f;
    float followRate = 6.0f;

protected:
    void onEnable() override;
    void onLateFrame() override;

private:
    void follow(float fraction);
};

} // namespace dt
