#pragma once

#include "platform/component.h"

#include <glm/glm.hpp>

namespace dt {

// The sun, sky and fog a scene is drawn with.
struct Environment {
    // The way the sunlight travels, in world space (need not be unit length).
    glm::vec3 lightDirection{-0.35f, -0.8f, 0.45f};
    glm::vec3 lightColour{1.0f, 0.96f, 0.88f};
    // Light that reaches every face; faces looking up get skyAmbient, faces
    // looking down groundAmbient, and a mix in between.
    glm::vec3 skyAmbient{0.42f, 0.46f, 0.55f};
    glm::vec3 groundAmbient{0.25f, 0.23f, 0.21f};
    glm::vec3 skyZenith{0.20f, 0.42f, 0.80f};
    glm::vec3 skyHorizon{0.72f, 0.80f, 0.90f};
    glm::vec3 skyGround{0.40f, 0.40f, 0.42f};
    // Fog has the horizon colour; it begins at this fraction of the draw
    // distance and hides everything at the draw distance.
    float fogStart = 0.55f;
};

// Put one in a scene to give it its own sun, sky and fog; the first live one
// counts, and a scene without one is drawn with the defaults above.
class RenderEnvironment : public Component, public Environment {};

} // namespace dt
