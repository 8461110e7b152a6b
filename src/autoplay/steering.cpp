#include "autoplay/steering.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

constexpr float fullLockError = 25.0f; // degrees of heading error for a full turn of the wheel
constexpr float cruising = 13.0f; // m/s on a clear street
constexpr float nearPoint = 20.0f; // m: slower from here on
constexpr float approaching = 8.0f;
constexpr float turning = 6.0f; // in a turn of more than 25 degrees
constexpr float turningHard = 3.5f; // more than 60 degrees
constexpr float speedGain = 1.0f / 3.0f;

} // namespace

Pedals steerToward(glm::vec2 position, glm::vec2 forward, float speed, glm::vec2 point)
{
    const glm::vec2 way = point - position;
    const float distance = glm::length(way);
    if (distance < 1e-3f || glm::length(forward) < 1e-4f)
        return {speed > 0.5f ? -1.0f : 0.0f, 0.0f};
    const glm::vec2 ahead = glm::normalize(forward);
    const glm::vec2 right{ahead.y, -ahead.x};
    const float error = std::atan2(glm::dot(way, right), glm::dot(way, ahead)) * 180.0f / 3.14159265f;
    const float bend = std::abs(error);
    const float wanted = bend > 60.0f           ? turningHard
                         : bend > 25.0f         ? turning
                         : distance < nearPoint ? approaching
                                                : cruising;
    return {std::clamp((wanted - speed) * speedGain, -1.0f, 1.0f), std::clamp(error / fullLockError, -1.0f, 1.0f)};
}

} // namespace dt
