#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class CarController;

// The chase view of a car, on the object with the Camera: behind and above the
// car, swinging round after it as it turns.
class CarCamera : public Component {
public:
    Ref<CarController> target;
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
