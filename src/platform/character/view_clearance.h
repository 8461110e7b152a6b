#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace dt {

class PhysicsWorld;
class SceneObject;

// What may stand between a follow camera's pivot and its eye.
struct ViewBlockers {
    // Layers that can block; the followed character's own is left out.
    std::uint32_t layers = ~0u;
    // The followed object: nothing of its own hierarchy blocks (a car's body
    // under its chase view).
    const SceneObject* own = nullptr;
    // One more object whose parts never block (the vehicle he is sitting in,
    // on a line of sight to him), stepped past like his own.
    const SceneObject* passed = nullptr;
    // An object the way may start in or against (the vehicle he is climbing
    // into): from there its parts never block, since the eye only leaves
    // it; from further away they block like anything else.
    const SceneObject* around = nullptr;
    // How far in front of a blocker the eye stays, so its near plane does
    // not cut into it.
    float margin = 0.25f;
    // Objects with one of these tags, or under one that has, never block:
    // people, whom the view sees through instead.
    const std::vector<std::string>* seenThrough = nullptr;
};

// Whether `object` or one above it carries one of `tags`; the one that does, or null.
SceneObject* taggedAmong(SceneObject* object, const std::vector<std::string>& tags);

// How far from `from` along the unit `direction` an eye may go in `physics`, up to
// `wanted`: a few rays around its path, since the near plane is not a point.
// Static city, cars and people block (unless seen through); light loose
// objects (shells, bullets) do not.
float viewClearance(const PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& direction, float wanted,
                    const ViewBlockers& blockers);

} // namespace dt
