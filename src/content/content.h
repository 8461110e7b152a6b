#pragma once

namespace dt {

class Engine;

// Registers every scene of the game in the engine's scene table.
void registerContent(Engine& engine);

} // namespace dt
