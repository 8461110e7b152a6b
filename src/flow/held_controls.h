#pragma once

namespace dt {

class SceneObject;

// Lets go of an on-screen control held down (a car pedal, the fire button)
// through its bound "Release", so that it does not keep acting under a panel
// that covers it. A control without one is left as it is.
void releaseHeld(SceneObject& control);
// The same for the control and every one under it.
void releaseHeldUnder(SceneObject& root);

} // namespace dt
