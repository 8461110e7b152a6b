#pragma once

#include <glm/glm.hpp>

namespace dt {

class SceneObject;
class World;

inline constexpr const char* kitSceneName = "KitDistrict";

// Zombies, kit enemies and police, the informer and the cyclist gangster whose
// end point wins the level; the kit player's death fails it.
void buildKitScene(World& world);

// The menu's way in: the "KitDistrictBtn" button on `panel`.
void addKitSceneEntry(SceneObject& panel, glm::vec2 position);

} // namespace dt
