#pragma once

namespace dt {

class GameController;
class SceneObject;
struct SelectedCharacter;

// The phone the chosen character carries: its button on the on-foot HUD (one
// per character, the chosen one shown), the number pad, the notice, and the
// spot beside him where the ten vehicles of its codes appear.
void buildPhone(const GameController& controller, SceneObject& hud, SceneObject& panels,
                const SelectedCharacter& selected);

} // namespace dt
