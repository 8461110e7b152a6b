#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <string>

namespace dt {

class Animator;
class RigidBody;
class ThirdPersonCamera;

// On-foot movement of a character on a capsule rigid body: walks and runs in
// the direction of its move input taken relative to the camera's facing,
// turns toward where it moves and writes "InputMagnitude" to its animator.
// The input comes from a ThirdPersonInput (or any code); disabling the
// controller stops the character where it stands.
class ThirdPersonController : public Component {
public:
    static void bindOperations(OperationTable& t);

    static constexpr const char* magnitudeParameter = "InputMagnitude";

    // Units per second at half and at full stick.
    float walkSpeed = 2.0f;
    float runSpeed = 5.5f;
    // Degrees per second.
    float turnSpeed = 540.0f;
    // Upward speed a jump starts with, units per second.
    float jumpSpeed = 5.0f;
    // Steers by this camera's facing and, while enabled, is what it follows.
    // Empty: movement is relative to the main camera.
    Ref<ThirdPersonCamera> followCamera;
    // Found on the object when empty.
    Ref<Animator> animator;
    // While this bool of the animator is set (aiming, say), the character
    // faces where the view looks and steps to the side rather than turning.
    std::string faceViewWhile;

    // x to the right, y forward; the length is clamped to 1.
    void setMoveInput(glm::vec2 input);
    glm::vec2 moveInput() const { return input_; }
    float inputMagnitude() const;
    // Ground speed for the current input.
    float targetSpeed() const;
    // World direction (unit, level) the input asks for; zero without input.
    glm::vec3 desiredDirection() const;
    // The jump button: leaves the ground at the next physics step, if standing on it.
    void Jump();
    // No vertical movement for two physics steps running: in the air that never happens.
    bool grounded() const { return restingSteps_ >= 2; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    RigidBody* body() const;
    void writeMagnitude(float value);
    void turnToward(const glm::vec3& direction, float seconds);
    // The view's facing, level; +z without a view.
    glm::vec3 viewForward() const;
    bool facingView() const;

    glm::vec2 input_{0.0f};
    int restingSteps_ = 0;
    bool jumpAsked_ = false;
};

} // namespace dt
