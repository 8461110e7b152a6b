#pragma once

namespace dt {

class SceneObject;

// Makes the HUD's "MiniMap" image on `canvas` a working map of the city's
// streets round `player`, with the mission's targets and the objective.
void buildMiniMap(SceneObject& canvas, SceneObject& player);

} // namespace dt
