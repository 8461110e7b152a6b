#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dt {

// The limbs an inverse-kinematics pass can pull towards a target.
enum class AvatarGoal { RightHand, LeftHand, RightFoot, LeftFoot };
inline constexpr int avatarGoalCount = 4;

// Where a limb should reach and how strongly (0 = the animation, 1 = the goal).
struct IkGoal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

} // namespace dt
