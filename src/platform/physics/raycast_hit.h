#pragma once

#include <glm/glm.hpp>

namespace dt {

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr; // null when the collider is static
    SceneObject* object = nullptr; // the collider's object
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace dt
