#pragma once

#include "platform/component.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>

namespace dt {

// How a partly filled image is cut.
enum class FillMethod { Horizontal, Vertical, Radial };

// A picture (or a plain colour when it has none) filling the object's UiRect.
// The drawn sprites: "Circle", "Arrow" (pointing up, turned by `angle`) and
// "Cone" (a wedge from the centre opening up, turned by `angle`).
class Image : public Component {
public:
    std::string sprite;
    // Degrees counter-clockwise the "Arrow" or "Cone" is turned about its centre.
    float angle = 0.0f;
    glm::vec4 colour{1.0f};
    FillMethod fillMethod = FillMethod::Horizontal;
    // Whether it catches pointers (a press on it goes to the nearest control above).
    bool pointerTarget = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

} // namespace dt
