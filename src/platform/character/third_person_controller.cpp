#include "platform/character/third_person_controller.h"

#include "platform/animation/animator.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dt {

namespace {

constexpr float noInput = 1e-3f;
// Vertical speed below which the body counts as not rising or falling.
constexpr float restingSpeed = 0.05f;

// The level part of a direction, unit length; zero when it has none.
glm::vec3 level(glm::vec3 v)
{
    v.y = 0.0f;
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

float yawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

} // namespace

void ThirdPersonController::bindOperations(OperationTable& t) { t.add("Jump", &ThirdPersonController::Jump); }

void ThirdPersonController::Jump()
{
    // Switched off (in a vehicle), a press must not wait for the way back.
    if (activeAndEnabled())
        jumpAsked_ = true;
}

void ThirdPersonController::onCreate()
{
    if (!animator)
        animator = get<Animator>();
}

void ThirdPersonController::onEnable()
{
    if (ThirdPersonCamera* camera = followCamera.get())
        camera->target = object();
}

void ThirdPersonController::onDisable()
{
    input_ = glm::vec2(0.0f);
    jumpAsked_ = false;
    writeMagnitude(0.0f);
    // Stop on the spot; gravity keeps its say.
    if (RigidBody* b = body(); b && !b->isKinematic() && b->activeAndEnabled()) {
        glm::vec3 v = b->velocity();
        b->setVelocity({0.0f, v.y, 0.0f});
    }
}

void ThirdPersonController::setMoveInput(glm::vec2 input)
{
    float length = glm::length(input);
    input_ = length > 1.0f ? input / length : input;
}

float ThirdPersonController::inputMagnitude() const { return glm::length(input_); }

float ThirdPersonController::targetSpeed() const
{
    // Half a stick walks, a full one runs, with a smooth blend in between.
    float m = inputMagnitude();
    if (m <= noInput)
        return 0.0f;
    if (m <= 0.5f)
        return walkSpeed * m / 0.5f;
    return walkSpeed + (runSpeed - walkSpeed) * (m - 0.5f) / 0.5f;
}

glm::vec3 ThirdPersonController::viewForward() const
{
    const SceneObject* view = nullptr;
    if (const ThirdPersonCamera* camera = followCamera.get())
        view = &camera->object();
    else if (const Camera* main = Camera::main(screen()))
        view = &main->object();
    if (!view)
        return {0, 0, 1};
    // A camera looking straight down still has a level "up" to steer by.
    glm::vec3 forward = level(view->transform().forward());
    return forward == glm::vec3(0.0f) ? level(view->transform().up()) : forward;
}

glm::vec3 ThirdPersonController::desiredDirection() const
{
    if (inputMagnitude() <= noInput)
        return glm::vec3(0.0f);
    const glm::vec3 forward = viewForward();
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    return level(right * input_.x + forward * input_.y);
}

bool ThirdPersonController::facingView() const
{
    const Animator* a = animator.get();
    return !faceViewWhile.empty() && a && a->getBool(faceViewWhile);
}

void ThirdPersonController::onFrame() { writeMagnitude(inputMagnitude()); }

void ThirdPersonController::onPhysicsStep()
{
    RigidBody* b = body();
    if (!b || b->isKinematic() || !b->activeAndEnabled())
        return;
    glm::vec3 direction = desiredDirection();
    glm::vec3 move = direction * targetSpeed();
    float rise = b->velocity().y;
    restingSteps_ = std::abs(rise) < restingSpeed ? restingSteps_ + 1 : 0;
    // A press in the air is dropped, not saved for the landing.
    if (std::exchange(jumpAsked_, false) && grounded()) {
        rise = jumpSpeed;
        restingSteps_ = 0;
    }
    b->setVelocity({move.x, rise, move.z});
    if (facingView())
        turnToward(viewForward(), gameClock().deltaTime());
    else if (direction != glm::vec3(0.0f))
        turnToward(direction, gameClock().deltaTime());
}

void ThirdPersonController::turnToward(const glm::vec3& direction, float seconds)
{
    float current = yawOf(transform().forward());
    float wanted = yawOf(direction);
    float gap = std::remainder(wanted - current, 360.0f);
    float step = std::clamp(gap, -turnSpeed * seconds, turnSpeed * seconds);
    transform().setRotation(fromEulerDegrees({0.0f, current + step, 0.0f}));
}

RigidBody* ThirdPersonController::body() const { return get<RigidBody>(); }

void ThirdPersonController::writeMagnitude(float value)
{
    if (Animator* a = animator.get())
        a->setFloat(magnitudeParameter, value);
}

} // namespace dt
