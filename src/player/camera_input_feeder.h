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
// The look axes are the drag's direction scaled by the finger's speed, so one
// drag length always turns the view by one angle, however fast it is drawn.
class CameraInputFeeder : public Component {
public:
    Ref<TouchField> _touchInput;
    // Divisors: a larger value turns the camera more slowly.
    float _touchSpeedSensitivityX = 3.0f;
    float _touchSpeedSensitivityY = 3.0f;
    std::string _touchXMapTo = "Mouse X";
    std::string _touchYMapTo = "Mouse Y";
    // Pixels a second at which a drag gives the full look axis (before the
    // sensitivities): ten pixels a frame at 60 frames a second.
    static constexpr float standardReferenceSpeed = 600.0f;
    float _touchReferenceSpeed = standardReferenceSpeed;

    float GetInputAxis(std::string_view axisName);

protected:
    void onStart() override;

private:
    float dragSpeedShare(const TouchField& panel) const;

    glm::vec2 _lookInput{0.0f};
};

} // namespace dt
