#pragma once

#include "platform/ref.h"
#include "platform/skeleton/body_pose.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

namespace dt {

class Animator;
class SceneObject;

// A gun held along its line of fire: while the animator's `whileParameter`
// is set (always, when it is empty), the shown gun points at `aimPoint`, the
// gun hand comes up ahead of its shoulder toward that point and the other
// hand takes the gun's fore-grip. What the pose alone leaves of the arms is
// only a starting bend.
struct AimHold {
    std::string whileParameter = "Aiming";
    Ref<SceneObject> aimPoint;
    struct Gun {
        Ref<SceneObject> model; // held in the right fist; its +z is the barrel
        // Where the gun hand goes, from the right shoulder: metres along the
        // aim, toward the body's middle and up.
        float reach = 0.5f;
        float inward = 0.1f;
        float rise = 0.0f;
        // The fore-grip the left hand takes, in the gun's own frame.
        glm::vec3 support{0.0f, -0.03f, 0.1f};
        // Its turn in the fist when not aimed.
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Gun> guns;
};

// Applies `hold` to posed bones, when it holds on `animator` (which may be
// null for a model with no animator).
void holdAimed(const AimHold& hold, const std::array<Ref<SceneObject>, boneCount>& bones, const Animator* animator);

} // namespace dt
