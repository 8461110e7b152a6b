#include "platform/transform.h"

#include "platform/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace dt {

glm::quat fromEulerDegrees(const glm::vec3& degrees)
{
    glm::vec3 r = glm::radians(degrees);
    // Roll about Z, then pitch about X, then yaw about Y. A turn of zero is
    // the identity exactly, so leaving it out changes no bit of the result;
    // most joints turn about one axis only.
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (r.y != 0.0f)
        q = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    if (r.x != 0.0f)
        q = q * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    if (r.z != 0.0f)
        q = q * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 toEulerDegrees(const glm::quat& q)
{
    // Inverse of fromEulerDegrees (Y * X * Z), angles wrapped to 0..360.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For Y * X * Z the element m[2][1], column first, is minus the sine of pitch. Clamping keeps
    // rounding just past 1 from turning asin into NaN.
    float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Close to 90 degrees of pitch, yaw and roll turn about the same axis and cannot be told
    // apart, so the other branch sets roll to 0 and gives the whole turn to yaw.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        // fmod keeps the sign, so -90 stays -90 here and becomes 270.
        if (deg[i] < 0.0f)
            deg[i] += 360.0f;
    }
    return deg;
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    float length = glm::length(forward);
    // No direction to face: the identity rotation is returned instead of dividing by zero.
    if (length < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    // Forward parallel to up leaves no sideways axis, so another reference replaces up; looking
    // straight up with +Y as up uses +Z.
    if (glm::length(r) < 1e-6f)
        r = glm::cross(glm::vec3(0, 0, 1) == f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    // The columns are the images of +X, +Y and +Z, so the result turns +Z onto the wanted
    // direction, as Transform::forward expects.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::localEulerAngles() const { return toEulerDegrees(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees)
{
    localRotation_ = fromEulerDegrees(degrees);
    markStale();
}

void Transform::markStale()
{
    if (stale_)
        return;
    stale_ = true;
    ++stamp_;
    for (SceneObject* child : owner_.children())
        child->transform().markStale();
}

void Transform::recompute() const
{
    // Translation times rotation times scale, without multiplying matrices:
    // the same values, each product having been one with zeros and ones.
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
                          glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (const SceneObject* parent = owner_.parent()) {
        const WorldPose& above = parent->transform().fresh();
        world_.matrix = above.matrix * local;
        world_.position = glm::vec3(above.matrix * glm::vec4(localPosition_, 1.0f));
        world_.rotation = glm::normalize(above.rotation * localRotation_);
        world_.scale = above.scale * localScale_;
    } else {
        world_ = {local, localPosition_, localRotation_, localScale_};
    }
    stale_ = false;
    inverseStale_ = true;
}

glm::mat4 Transform::worldToLocal() const
{
    const glm::mat4& matrix = fresh().matrix;
    if (inverseStale_) {
        inverse_ = glm::inverse(matrix);
        inverseStale_ = false;
    }
    return inverse_;
}

void Transform::setPosition(const glm::vec3& world)
{
    const SceneObject* parent = owner_.parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world)
{
    const SceneObject* parent = owner_.parent();
    setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

void Transform::setPose(const Pose& world)
{
    setPosition(world.position);
    setRotation(world.rotation);
}

glm::vec3 Transform::eulerAngles() const { return toEulerDegrees(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEulerDegrees(degrees)); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const
{
    return glm::vec3(fresh().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const
{
    return glm::inverse(rotation()) * world;
}

void Transform::translate(const glm::vec3& offset, Space space)
{
    // A Self offset is turned but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space)
{
    glm::quat delta = fromEulerDegrees(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp)
{
    setRotation(lookRotation(worldTarget - position(), worldUp));
}

} // namespace dt
