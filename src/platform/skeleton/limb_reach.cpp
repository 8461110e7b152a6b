#include "platform/skeleton/limb_reach.h"

#include "platform/transform.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// The turn that takes direction `from` onto direction `to`.
glm::quat turnBetween(const glm::vec3& from, const glm::vec3& to)
{
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-8f)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::rotation(from / glm::length(from), to / glm::length(to));
}

} // namespace

void reachFor(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target, float weight)
{
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f)
        return;
    const glm::vec3 root = upper.position();
    const glm::vec3 joint = lower.position();
    const glm::vec3 tip = end.position();
    const glm::vec3 goal = glm::mix(tip, target, w);
    const float a = glm::distance(root, joint);
    const float b = glm::distance(joint, tip);
    if (a < 1e-5f || b < 1e-5f)
        return;
    const float reach = std::clamp(glm::distance(root, goal), std::abs(a - b) + 1e-4f, a + b - 1e-4f);

    // Bend the middle joint until root-to-tip is as long as root-to-goal.
    glm::vec3 axis = glm::cross(joint - root, tip - joint);
    if (glm::length(axis) < 1e-6f)
        // A straight limb: bend it the way elbows and knees go, about the upper bone's own x.
        axis = upper.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    axis = glm::normalize(axis);
    const float cosNow = glm::dot(glm::normalize(root - joint), glm::normalize(tip - joint));
    const float cosWanted = (a * a + b * b - reach * reach) / (2.0f * a * b);
    const float bend = std::acos(std::clamp(cosNow, -1.0f, 1.0f)) - std::acos(std::clamp(cosWanted, -1.0f, 1.0f));
    lower.setRotation(glm::angleAxis(bend, axis) * lower.rotation());

    // Then swing the whole limb so the tip points at the goal.
    upper.setRotation(turnBetween(end.position() - root, goal - root) * upper.rotation());
}

} // namespace dt
