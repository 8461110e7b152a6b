#pragma once

namespace dt {

class GameController;
class SceneObject;
class TaskManager;

// Makes the HUD's "MiniMap" image on `canvas` a working map of the city's
// streets round `player`, marking who and what each mission level is about,
// with the arrow to the objective at the top of the play area.
// The task now due leads as well, where its marker stands.
void buildMiniMap(SceneObject& canvas, SceneObject& player, const GameController& controller, const TaskManager& tasks);

// The kit district's map and arrow on its HUD: its fighters, the cyclist and
// his end point.
void buildKitMiniMap(SceneObject& hud, SceneObject& player);

} // namespace dt
