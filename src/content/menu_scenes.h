#pragma once

namespace dt {

// Builders of the menu scenes, by build index.
void buildMainMenuScene(); // 1, "Main_Menu"
void buildSelectionScene(); // 2, the character and weapon shop

} // namespace dt
