/*
 * Pure arithmetic on float RGBA colours: one function packs a colour into a 32-bit word, the other
 * dims it.
 */
#include "app/colour_math.h"

#include <cmath>

namespace dt {

std::uint32_t packRgba8(const glm::vec4& colour)
{
    glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f;
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v)); };
    // Red takes the lowest bits, so opaque red packs to 0xFF0000FF.
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

glm::vec4 greyedOut(const glm::vec4& colour)
{
    // The weights sum to 1, so white ends at 0.75 brightness.
    float grey = glm::dot(glm::vec3(colour), glm::vec3(0.299f, 0.587f, 0.114f));
    return {glm::mix(glm::vec3(colour), glm::vec3(grey), 0.8f) * 0.75f, colour.a * 0.6f};
}

} // namespace dt
