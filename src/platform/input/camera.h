#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <glm/glm.hpp>

namespace dt {

class Screen;

// A perspective view of the world from the object's transform: looking along
// transform.forward(), with transform.right() to the right of the picture and
// transform.up() at its top. Viewport points run 0..1 from the bottom-left
// corner; screen points are the same in pixels of the engine's screen.
class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Among unmarked cameras the deepest one is the main one.
    float depth = 0.0f;
    // Content marks the camera that is the main one when it is live.
    bool isMain = false;

    // Live means enabled on an active object. Of those drawing to `screen`: the
    // live main-marked camera (the deepest if several), else the deepest live
    // camera, else null.
    static Camera* main(const Screen& screen);

    // z of a viewport point is the distance in front of the camera along its forward.
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screenPoint) const;
    // From the near plane through the point, direction of unit length.
    Ray viewportPointToRay(const glm::vec2& viewport) const;
    Ray screenPointToRay(const glm::vec2& screenPoint) const;

    // Whether any of a sphere can be in the picture (between the clip planes
    // and inside the four sides); a cheap test for skipping unseen work.
    bool maySee(const glm::vec3& centre, float radius) const;

    // For the renderer: world to camera space, and camera space to clip space
    // with x, y, z in -1..1 inside the view (+z far).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // The screen joined on enable, left again on disable.
    Screen* registeredWith_ = nullptr;
};

} // namespace dt
