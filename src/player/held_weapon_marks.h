#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <array>

namespace dt {

class GunSwitch;

// Shows on the weapon row what the player holds: the held weapon's button
// lit, every other one plain but clearly live. A button that takes no press
// is greyed by the painter on top of this.
class HeldWeaponMarks : public Component {
public:
    // Pistol, rifle, rocket launcher, then fists.
    static constexpr int fists = 3;
    std::array<Ref<SceneObject>, 4> buttons;
    Ref<GunSwitch> weapons;
    glm::vec4 heldColour{0.96f, 0.72f, 0.16f, 1.0f};
    glm::vec4 heldLabelColour{0.1f, 0.1f, 0.1f, 1.0f};
    glm::vec4 otherColour{0.12f, 0.12f, 0.16f, 0.78f};
    glm::vec4 otherLabelColour{1.0f, 1.0f, 1.0f, 1.0f};

    // The entry of `buttons` for what is in his hands now.
    int held() const;

protected:
    void onFrame() override;
};

} // namespace dt
