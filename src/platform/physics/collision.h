#pragma once

#include <glm/glm.hpp>

namespace dt {

class Collider;
class RigidBody;
class SceneObject;

// What onCollisionEnter receives: the other side of a contact that just began.
struct Collision {
    Collider* collider = nullptr; // the other collider
    RigidBody* rigidBody = nullptr; // the body it belongs to; null when it is static
    SceneObject* object = nullptr; // the other collider's object
    glm::vec3 point{0.0f}; // where they touch, in world space
    glm::vec3 normal{0.0f}; // unit, pointing from the other side towards this one
    // This side's velocity minus the other's, taken just before the step that
    // found the contact, so it is the speed of impact.
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace dt
