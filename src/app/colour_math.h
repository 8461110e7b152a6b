#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace dt {

// 0..1 RGBA (clamped, rounded) to bytes red, green, blue, alpha from the
// lowest address: what GL byte attributes and ImGui's colours both read.
std::uint32_t packRgba8(const glm::vec4& colour);

// How a control that does not accept the player looks: grey and faded.
glm::vec4 greyedOut(const glm::vec4& colour);

} // namespace dt
