#pragma once

#include "platform/transform.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dt {

inline btVector3 toBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }

inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btTransform toBullet(const Pose& pose)
{
    const glm::quat& q = pose.rotation;
    // Bullet takes w last, glm's constructor takes it first: no rotation is (0, 0, 0, 1) here.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(pose.position));
}

inline Pose toPose(const btTransform& t)
{
    const btQuaternion q = t.getRotation();
    return {toGlm(t.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}

} // namespace dt
