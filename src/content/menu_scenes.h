#pragma once

namespace dt {

class World;

// Builders of the menu scenes, by build index.
void buildMainMenuScene(World& world); // 1, "Main_Menu"
void buildSelectionScene(World& world); // 2, the character and weapon shop

} // namespace dt
