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

// Puts the solid parts of a vehicle on the layer the phone's spawn-area
// sensor watches, so a vehicle standing in the spot keeps a summon out. Parts
// with trigger volumes stay where they are: a wide sensor would block the spot
// from afar.
void takesSummonSpot(SceneObject& vehicle);

} // namespace dt
