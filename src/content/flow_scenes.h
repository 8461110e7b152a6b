#pragma once

namespace dt {

// Builders of the scenes the game flow runs through, by build index.
void buildSplashScene(); // 0
void buildGameplayScene(); // 3
void buildIntroScene(); // 4
void buildReloadScene(); // 5

} // namespace dt
