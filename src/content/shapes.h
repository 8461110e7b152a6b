#pragma once

#include "platform/render/render_shape.h"

#include <glm/glm.hpp>

#include <string>

namespace dt {

class Collider;
class SceneObject;
struct ColliderShape;

// What the front end draws for `object`; `centre` offsets the shape from the
// object's origin (half a height keeps the origin on the ground).
RenderShape& shape(SceneObject& object, ShapeKind kind, glm::vec3 size, glm::vec4 colour, glm::vec3 centre = {});

// A new child of `parent` at `position`, drawn as that shape.
RenderShape& shape(const std::string& name, SceneObject& parent, ShapeKind kind, glm::vec3 size, glm::vec3 position,
                   glm::vec4 colour, glm::vec3 centre = {});

// Makes the shape a light of its own (a flash, a flame): drawn in its colour
// whatever the light, and dropping no shadow.
RenderShape& glow(RenderShape& shape);

// A new child of `parent` at `position`.
SceneObject& child(const std::string& name, SceneObject& parent, glm::vec3 position = {});

// A trigger volume of that shape on `object`.
Collider& trigger(SceneObject& object, const ColliderShape& shape);

} // namespace dt
