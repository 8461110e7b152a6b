#pragma once

#include "platform/operations.h"

#include <glm/glm.hpp>

#include <string>

namespace dt {

class Button;
class Component;
class Image;
class SceneObject;
class Text;
class World;

// Builders for interface objects, shared by the game's screens, the ad
// screens and the test scenes. Positions are offsets from the centre of the
// parent unless an anchor says otherwise.
namespace ui {

SceneObject& canvas(World& world, const std::string& name, SceneObject* parent = nullptr, int sortOrder = 0);
// A rectangle whose pivot and anchors sit at `anchor` of the parent ({0, 0}
// its lower left corner, {1, 1} its upper right), `offset` away from it.
SceneObject& anchored(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
// Anchored at the parent's centre.
SceneObject& rect(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size);
// Makes an object fill its parent's rectangle, whatever size that has.
SceneObject& stretch(SceneObject& object);
Image& image(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size,
             glm::vec4 colour = {1, 1, 1, 1});
// A centred white label; labels never take the pointer from what lies under them.
Text& text(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size, const std::string& content,
           int fontSize = 28);
// Makes the object a button of that colour calling `onClick`, when it names an operation.
Button& clickable(SceneObject& object, glm::vec4 colour, Binding onClick);

// What a control calls: an operation of `target` with its fixed argument.
Binding on(Component& target, const char* operation, Argument argument = {});
// The object, switched off; for panels that wait to be shown.
SceneObject& hidden(SceneObject& object);

} // namespace ui
} // namespace dt
