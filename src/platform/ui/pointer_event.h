#pragma once

#include <glm/glm.hpp>

namespace dt {

// What an interface object learns about a pointer pressing, dragging or
// releasing on it. Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous event of this press; zero but for drags.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
};

} // namespace dt
