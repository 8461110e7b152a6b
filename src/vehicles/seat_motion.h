#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dt {

class Animator;
class Transform;

// The bounded steps by which the player is walked onto and off a seat.

// At most `maxDistance` toward `target`; within reach it lands exactly there.
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// At most `maxDegrees` toward `target` along the shortest arc; within reach it
// becomes exactly `target`.
glm::quat rotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees);

// Moves `mover` toward `point` at `speed` units per second for a frame of
// `seconds`, then turns it toward the point's facing at `rate` degrees per second.
void approach(Transform& mover, const Transform& point, float speed, float rate, float seconds);
// Turns the local rotation toward `target` at `rate` degrees per second for a frame of `seconds`.
void turnLocal(Transform& mover, const glm::quat& target, float rate, float seconds);

// The player stands at the point: same place and, to within a hair, same facing.
bool arrived(const Transform& mover, const Transform& point);

// Normalized time of what layer 0 plays; 0 without an animator.
float clipTime(const Animator* animator);
// Plays layer 0's current state again from its start.
void restartClip(Animator* animator);

} // namespace dt
