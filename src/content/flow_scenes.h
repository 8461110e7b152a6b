#pragma once

namespace dt {

class World;

// Builders of the scenes the game flow runs through, by build index.
void buildSplashScene(World& world); // 0
void buildGameplayScene(World& world); // 3
void buildIntroScene(World& world); // 4
void buildReloadScene(World& world); // 5

} // namespace dt
