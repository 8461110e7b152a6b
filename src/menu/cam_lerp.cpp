#include "menu/cam_lerp.h"

#include "platform/engine.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// Interpolates two points seen as vectors from the origin: the direction turns
// by the share `s` of the angle between them, the length moves linearly.
glm::vec3 slerpVector(const glm::vec3& from, const glm::vec3& to, float s)
{
    constexpr float tiny = 1e-6f;
    float fromLength = glm::length(from), toLength = glm::length(to);
    if (fromLength < tiny || toLength < tiny)
        return glm::mix(from, to, s);
    glm::vec3 a = from / fromLength, b = to / toLength;
    float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle < tiny)
        return glm::mix(from, to, s);
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < tiny) // opposite directions: any perpendicular turns one into the other
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    glm::vec3 direction = glm::angleAxis(angle * s, glm::normalize(axis)) * a;
    return direction * glm::mix(fromLength, toLength, s);
}

} // namespace

void CamLerp::bindOperations(OperationTable& table)
{
    table.add("OnNext", &CamLerp::OnNext);
    table.add("OnPrevious", &CamLerp::OnPrevious);
}

void CamLerp::onStart() { instance = this; }

void CamLerp::onFrame()
{
    t += gameClock().deltaTime() / time2reach;
    SceneObject* target = parent.get();
    if (!target)
        return;
    Pose goal = target->transform().pose();
    if (t >= 1.0f) {
        transform().setPose(goal);
        return;
    }
    float s = std::clamp(t, 0.0f, 1.0f);
    Pose now = transform().pose();
    transform().setPose({slerpVector(now.position, goal.position, s), glm::slerp(now.rotation, goal.rotation, s)});
}

void CamLerp::onDisable() { t = 0.0f; }

void CamLerp::OnNext()
{
    t = 0.0f;
    int last = parent ? static_cast<int>(parent->children().size()) - 1 : -1;
    ++num;
    if (num >= last)
        num = last;
    // A target without children still leaves the counter at 0, never below.
    num = std::max(num, 0);
}

void CamLerp::OnPrevious()
{
    t = 0.0f;
    --num;
    if (num <= 0)
        num = 0;
}

} // namespace dt
