#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace dt {

class TouchField;

// Answers the virtual cameras' look axes from the touch panel and every other
// axis from the engine's input, by becoming their one global axis provider.
class CameraInputFeeder : public Component {
public:
    Ref<TouchField> _touchInput;
    // Divisors: a larger value turns the camera more slowly.
    float _touchSpeedSensitivityX = 3.0f;
    float _touchSpeedSensitivityY = 3.0f;
    std::string _touchXMapTo = "Mouse X";
    std::string _touchYMapTo = "Mouse Y";

    float GetInputAxis(std::string_view axisName);

protected:
    void onStart() override;

private:
    glm::vec2 _lookInput{0.0f};
};

} // namespace dt
