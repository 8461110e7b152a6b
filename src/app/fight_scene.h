#pragma once

namespace dt {

class World;

// The gameplay scene at mission level 1, played by itself: the call is taken
// and heard out, the objective closed, and the player squares up to the level's gangster and
// throws a blow every `fightBlowSeconds`. For screenshots and frame-time
// measurements of the real game with its interface.
void buildFightScene(World& world);

inline constexpr float fightBlowSeconds = 0.9f;

} // namespace dt
