#include "platform/character/third_person_camera.h"

#include "platform/character/camera_axis_input.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace dt {

void ThirdPersonCamera::snap()
{
    distance_ = defaultDistance;
    height_ = height;
    right_ = rightOffset;
}

void ThirdPersonCamera::onEnable()
{
    // Carry on from where the view is, so switching back on does not jerk it.
    glm::vec3 angles = transform().eulerAngles();
    yaw_ = angles.y;
    pitch_ = std::clamp(std::remainder(angles.x, 360.0f), minPitch, maxPitch);
    if (!placedOnce_)
        snap();
    placedOnce_ = true;
}

void ThirdPersonCamera::onLateFrame()
{
    float seconds = gameClock().deltaTime();
    orbit(seconds);
    ease(seconds);
    place();
}

void ThirdPersonCamera::orbit(float seconds)
{
    yaw_ = std::remainder(yaw_ + camera_input::axis(lookXAxis) * yawSpeed * seconds, 360.0f);
    // Pushing the look axis up raises the view.
    pitch_ = std::clamp(pitch_ - camera_input::axis(lookYAxis) * pitchSpeed * seconds, minPitch, maxPitch);
}

void ThirdPersonCamera::ease(float seconds)
{
    float share = 1.0f - std::exp(-std::max(easeRate, 0.0f) * seconds);
    distance_ += (defaultDistance - distance_) * share;
    height_ += (height - height_) * share;
    right_ += (rightOffset - right_) * share;
}

void ThirdPersonCamera::place()
{
    const SceneObject* followed = target.get();
    if (!followed)
        return;
    glm::quat view = fromEulerDegrees({pitch_, yaw_, 0.0f});
    glm::vec3 pivot = followed->transform().position() + glm::vec3(0.0f, height_, 0.0f);
    transform().setPosition(pivot + view * glm::vec3(right_, 0.0f, -distance_));
    transform().setRotation(view);
}

} // namespace dt
