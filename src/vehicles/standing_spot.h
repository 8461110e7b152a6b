#pragma once

#include <glm/glm.hpp>

namespace dt {

class PhysicsWorld;
class SceneObject;

// Where someone stepping off `vehicle` can stand, as `physics` finds the ground and what is in the way: `preferred`
// when a body fits there on the ground, else the first free spot on the other side, behind or in front of the vehicle;
// `preferred` when none is free. Colliders of the vehicle and of `person` do not count as in the way.
glm::vec3 standingSpot(const PhysicsWorld& physics, const SceneObject& vehicle, const SceneObject& person,
                       const glm::vec3& preferred);

} // namespace dt
