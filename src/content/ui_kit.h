#pragma once

#include "platform/operations.h"
#include "platform/ui/ui_builders.h"

#include <glm/glm.hpp>

#include <string>

namespace dt {

class Button;
class Image;
class SceneObject;
class Slider;

// The game's own look on the shared interface builders, on a 1280 x 720
// reference canvas with positions measured from the centre of the parent.
namespace ui {

// Opaque, so a panel over another never shows the one beneath through it.
inline const glm::vec4 panelColour{0.08f, 0.09f, 0.12f, 1.0f};
inline const glm::vec4 buttonColour{0.96f, 0.72f, 0.16f, 1.0f};
inline const glm::vec4 textColour{1.0f, 1.0f, 1.0f, 1.0f};

SceneObject& panel(const std::string& name, SceneObject& parent, glm::vec2 position = {0, 0},
                   glm::vec2 size = {1280, 720});
// A panel that takes the whole screen: its content keeps the reference
// layout, its backdrop (the "Backdrop" child, beneath the rest) covers the
// screen edge to edge at any shape, the banner's strip included, and takes
// every press that misses the content.
SceneObject& screenPanel(const std::string& name, SceneObject& parent, glm::vec4 colour = panelColour);
// That backdrop, for a panel or canvas built otherwise; made before the
// rest of its content, so it lies beneath.
Image& screenBackdrop(SceneObject& panel, glm::vec4 colour = panelColour);
Button& button(const std::string& name, SceneObject& parent, glm::vec2 position, const std::string& label,
               Binding onClick, glm::vec2 size = {260, 72});
// The "X" in a corner of a panel that opens over another, calling what
// already closes that panel.
Button& closeButton(SceneObject& panel, glm::vec2 position, Binding onClick);
Slider& slider(const std::string& name, SceneObject& parent, glm::vec2 position, Binding onValueChanged,
               glm::vec2 size = {420, 36});

} // namespace ui
} // namespace dt
