#pragma once

#include <glm/glm.hpp>

namespace dt {

class Engine;
class SceneObject;
class World;

// Registers every scene of the game in the engine's scene table.
void registerContent(Engine& engine);

// The splash screen's picture, its bar empty, on a canvas over everything
// else in the running scene: what a first launch shows while it measures
// this machine on the city behind it, so the splash seems to begin at once.
SceneObject& coverWithSplash(World& world);
inline constexpr glm::vec3 splashBackdrop{0.05f, 0.06f, 0.1f};
inline constexpr int splashCoverOrder = 1000;

} // namespace dt
