#pragma once

namespace dt {

class SceneObject;

// The streets and buildings the gameplay happens in: ground, roads, solid blocks.
void buildCityBlocks(SceneObject& environment);

} // namespace dt
