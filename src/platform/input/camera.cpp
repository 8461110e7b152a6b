#include "platform/input/camera.h"

#include "platform/engine.h"
#include "platform/screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace dt {

namespace {
// Points on the camera plane have no picture position; keep them finite.
float awayFromZero(float z)
{
    constexpr float smallest = 1e-6f;
    if (std::abs(z) >= smallest)
        return z;
    return z < 0.0f ? -smallest : smallest;
}

// Half the picture's extent at one unit in front of the camera.
glm::vec2 halfExtent(const Camera& camera)
{
    float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return {halfHeight * camera.screen().aspect(), halfHeight};
}
} // namespace

Camera* Camera::main(const Screen& screen)
{
    Camera* marked = nullptr;
    Camera* deepest = nullptr;
    for (Camera* camera : screen.cameras()) {
        if (camera->isMain && (!marked || camera->depth > marked->depth))
            marked = camera;
        if (!deepest || camera->depth > deepest->depth)
            deepest = camera;
    }
    return marked ? marked : deepest;
}

void Camera::onEnable()
{
    registeredWith_ = &screen();
    registeredWith_->addCamera(*this);
}

void Camera::onDisable()
{
    if (registeredWith_)
        registeredWith_->removeCamera(*this);
    registeredWith_ = nullptr;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const
{
    glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    glm::vec2 extent = halfExtent(*this);
    float z = awayFromZero(local.z);
    // With a half height of 0.577, a point 10 ahead and 2.89 up gives y = 0.5 + 0.5 * 2.89 / 5.77,
    // about 0.75. The returned z is the unclamped one; when it is negative the point lies behind
    // the camera and x and y come out mirrored.
    return {0.5f + 0.5f * local.x / (z * extent.x), 0.5f + 0.5f * local.y / (z * extent.y), local.z};
}

bool Camera::maySee(const glm::vec3& centre, float radius) const
{
    const glm::vec3 local = glm::conjugate(transform().rotation()) * (centre - transform().position());
    if (local.z < nearClip - radius || local.z > farClip + radius)
        return false;
    // A side plane through the eye at slope e has the unit normal (1, -e) / sqrt(1 + e²) in (x, z).
    const glm::vec2 extent = halfExtent(*this);
    const auto inside = [&](float across, float slope) {
        return std::abs(across) - slope * local.z <= radius * std::sqrt(1.0f + slope * slope);
    };
    return inside(local.x, extent.x) && inside(local.y, extent.y);
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const
{
    glm::vec2 extent = halfExtent(*this);
    float z = viewport.z;
    // Undoes worldToViewportPoint: 0..1 becomes -1..1 and widens with distance. At z = 0 every
    // viewport point falls on the camera's own position.
    glm::vec3 local{(viewport.x * 2.0f - 1.0f) * extent.x * z, (viewport.y * 2.0f - 1.0f) * extent.y * z, z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const
{
    glm::vec3 viewport = worldToViewportPoint(world);
    return {viewport.x * screen().size().x, viewport.y * screen().size().y, viewport.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screenPoint) const
{
    glm::vec2 size = screen().size();
    return viewportToWorldPoint({screenPoint.x / size.x, screenPoint.y / size.y, screenPoint.z});
}

Ray Camera::viewportPointToRay(const glm::vec2& viewport) const
{
    // Left unnormalised because its forward part is 1: times nearClip it ends on the near plane
    // even for points off centre, where a unit vector would fall short.
    glm::vec3 oneUnitAhead = viewportToWorldPoint({viewport, 1.0f}) - transform().position();
    return {transform().position() + oneUnitAhead * nearClip, glm::normalize(oneUnitAhead)};
}

Ray Camera::screenPointToRay(const glm::vec2& screenPoint) const
{
    return viewportPointToRay(screenPoint / screen().size());
}

glm::mat4 Camera::viewMatrix() const
{
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const
{
    // Camera space looks down +z with +x right, which is the left-handed layout.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), screen().aspect(), nearClip, farClip);
}

} // namespace dt
