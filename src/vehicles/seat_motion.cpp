#include "vehicles/seat_motion.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

namespace dt {

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance)
{
    glm::vec3 gap = target - current;
    float distance = glm::length(gap);
    // The zero test also avoids dividing by a zero distance below.
    if (distance <= maxDistance || distance == 0.0f)
        return target;
    return current + gap / distance * maxDistance;
}

glm::quat rotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees)
{
    // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
    // pushing acos out of its range.
    float d = std::min(1.0f, std::abs(glm::dot(current, target)));
    float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= maxDegrees || angle == 0.0f)
        return target;
    // slerp takes the shorter way round.
    return glm::normalize(glm::slerp(current, target, maxDegrees / angle));
}

void approach(Transform& mover, const Transform& point, float speed, float rate, float seconds)
{
    mover.setPosition(moveTowards(mover.position(), point.position(), speed * seconds));
    mover.setRotation(rotateTowards(mover.rotation(), point.rotation(), rate * seconds));
}

void turnLocal(Transform& mover, const glm::quat& target, float rate, float seconds)
{
    mover.setLocalRotation(rotateTowards(mover.localRotation(), target, rate * seconds));
}

bool arrived(const Transform& mover, const Transform& point)
{
    glm::vec3 gap = mover.position() - point.position();
    // The gap is squared, so the limit is 0.00001 units; the facing may differ by about 0.16
    // degrees.
    return glm::dot(gap, gap) < 1e-10f && glm::dot(mover.rotation(), point.rotation()) > 0.999999f;
}

float clipTime(const Animator* animator) { return animator ? animator->currentState(0).normalizedTime : 0.0f; }

void restartClip(Animator* animator)
{
    if (!animator)
        return;
    std::string playing = animator->currentState(0).name;
    if (!playing.empty())
        animator->play(playing, 0, 0.0f);
}

} // namespace dt
