#pragma once

#include "platform/geometry.h"

#include <glm/vec3.hpp>

#include <vector>

namespace dt {
class SceneObject;
}

namespace dt::test {

struct Box {
    glm::vec3 min;
    glm::vec3 max;
};

// Every drawn part under `root` as a box in the world; a turned part is taken
// by the box of its unturned size, near enough for walls, streets and towers.
std::vector<Box> drawnBoxesUnder(const SceneObject& root);

bool rayMeets(const Ray& ray, const Box& box);
bool rayMeetsAny(const Ray& ray, const std::vector<Box>& boxes);

} // namespace dt::test
