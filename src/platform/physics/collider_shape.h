#pragma once

#include <glm/glm.hpp>

namespace dt {

enum class Axis { X, Y, Z };

// The form of a collider in its object's space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 size{1.0f}; // box edges
    float radius = 0.5f; // sphere and capsule
    float height = 2.0f; // capsule, tip to tip
    Axis axis = Axis::Y; // capsule
    glm::vec3 center{0.0f}; // offset from the object's origin
};

ColliderShape boxShape(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
ColliderShape sphereShape(float radius, glm::vec3 center = glm::vec3(0.0f));
ColliderShape capsuleShape(float radius, float height, Axis axis = Axis::Y, glm::vec3 center = glm::vec3(0.0f));

// A shape with the object's scale applied, in world units, ready to build.
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float cylinderHeight = 1.0f; // capsule length between the two cap centres
    Axis axis = Axis::Y;
    glm::vec3 center{0.0f};
    // Radius of the largest sphere that fits inside: what continuous detection sweeps.
    float innerRadius = 0.5f;
    // False when a dimension was zero or negative and had to be raised to a minimum.
    bool valid = true;
};

ScaledShape scaleShape(const ColliderShape& shape, glm::vec3 lossyScale);

} // namespace dt
