#pragma once

#include "platform/component.h"

#include <glm/glm.hpp>

namespace dt {

// Stands in for the limb motion of an attack animation on an enemy hit box:
// each time the box is switched on it sits at its strike point, then after
// strikeSeconds pulls back out of reach, so the body it struck sees it leave
// while it is still live (a hit box that is merely switched off leaves
// without an exit).
class FistSwing : public Component {
public:
    glm::vec3 strikePosition{0.0f};
    glm::vec3 pulledBackPosition{0.0f};
    float strikeSeconds = 0.1f;

protected:
    void onEnable() override;
    void onFrame() override;

private:
    float struckFor = 0.0f;
};

} // namespace dt
