#pragma once

#include <glm/glm.hpp>

namespace dt {

class SceneObject;

// Pointer gestures for scenario scripts, made with the script pointer of the
// engine's pointer router straight on a named object, whatever lies on top of it.

void pointerDown(SceneObject& target, glm::vec2 position);
// Moves the script pointer by `delta` pixels, pressing it on the centre of the
// target first if it is not already down on it.
void drag(SceneObject& target, glm::vec2 delta);
// Releases the script pointer over the target: a click if it went down there.
void pointerUp(SceneObject& target);
// The whole `drag OBJECT DX DY` gesture: down on the centre of the object's
// rectangle, drag by `delta`, up.
void dragGesture(SceneObject& target, glm::vec2 delta);

} // namespace dt
