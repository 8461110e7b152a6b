#pragma once

namespace dt {

class SceneObject;

// Level 10's drop-off opens once the gangsters waiting in the level are down:
// passing through it before then (on foot, or a car from the traffic) wins
// nothing.
void openFinishAfterFight(SceneObject& level);

} // namespace dt
