#pragma once

namespace dt {

class World;

// The desktop's back key (Escape) and a phone's back button: presses the
// Button on the active object named "Back", or failing that "PauseButton",
// when it accepts the player. Returns whether one was pressed.
bool pressBackButton(const World& world);

} // namespace dt
