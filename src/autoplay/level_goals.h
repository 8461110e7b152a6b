#pragma once

#include "game/mission_table.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dt {

class SceneObject;
class World;

std::string nameOf(LevelTarget target);

// Where the player should go next, as the world shows it: the nearest one
// still standing of what the level asks to bring down, else the next marker
// (checkpoint, meeting point, task point, finish) of the level.
struct Goal {
    SceneObject* object = nullptr;
    glm::vec3 position{0.0f};
    // Something to bring down rather than a place to reach.
    bool victim = false;
};

// Markers in `visited` have been stood on already and are passed over. The
// victim `chosen` before stays the goal while it stands, unless another is
// nearer by more than `keptVictimLead`: a ring of victims all about as near
// would otherwise turn the aim from one to the next every frame.
inline constexpr float keptVictimLead = 2.0f;
std::optional<Goal> nextGoal(const World& world, LevelTarget target, const SceneObject* level, glm::vec3 from,
                             const std::vector<const SceneObject*>& visited, const SceneObject* chosen = nullptr);

// The kit district: the nearest fighter in sight and near enough to come for
// the player, else the cyclist while he rides, else his end point once it shows.
std::optional<Goal> nextDistrictGoal(const World& world, glm::vec3 from,
                                     const std::function<bool(const SceneObject&)>& inSight);

} // namespace dt
