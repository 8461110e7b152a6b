#pragma once

#include <glm/glm.hpp>

namespace dt {

class SceneObject;
class World;

// Finding what a pointer lands on.
//
// An object catches pointers when it is active and has an enabled Image or
// Text with pointerTarget set, and its rectangle (layoutRectOf) holds the
// point. Root canvases are searched from the top of the stack down; inside
// one, later children lie over earlier ones and children over their parent. A
// disabled canvas hides everything in it; a canvas group that does not block
// lets the pointer through everything under it.
SceneObject* topmostUnder(const World& world, glm::vec2 screenPoint);

// Who hears about a pointer that hit `hit`: the nearest of it and its
// ancestors, up to its root canvas, that has a component other than the
// passive interface pieces (UiRect, Text, Image, Canvas, CanvasGroup, effects). So a
// press on a button's label reaches the button. Null when nobody is there.
SceneObject* pointerReceiverFor(SceneObject& hit);

} // namespace dt
