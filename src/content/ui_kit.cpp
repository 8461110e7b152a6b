#include "content/ui_kit.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace dt::ui {

SceneObject& panel(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size)
{
    SceneObject& o = rect(name, parent, position, size);
    o.add<Image>().colour = panelColour;
    return o;
}

SceneObject& screenPanel(const std::string& name, SceneObject& parent, glm::vec4 colour)
{
    SceneObject& o = rect(name, parent, {0, 0}, {1280, 720});
    screenBackdrop(o, colour);
    return o;
}

Image& screenBackdrop(SceneObject& panel, glm::vec4 colour)
{
    SceneObject& backdrop = panel.world().create("Backdrop", &panel);
    backdrop.add<UiRect>().fillsScreen = true;
    auto& i = backdrop.add<Image>();
    i.colour = colour;
    return i;
}

Button& button(const std::string& name, SceneObject& parent, glm::vec2 position, const std::string& label,
               Binding onClick, glm::vec2 size)
{
    SceneObject& o = rect(name, parent, position, size);
    auto& b = clickable(o, buttonColour, std::move(onClick));
    text("Label", o, {0, 0}, size, label, 26).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    return b;
}

Button& closeButton(SceneObject& panel, glm::vec2 position, Binding onClick)
{
    Button& close = button("CloseBtn", panel, position, "X", std::move(onClick), {64, 64});
    // Relies on button having added the Image already; without it this would dereference null.
    close.object().get<Image>()->colour = {0.85f, 0.25f, 0.2f, 1.0f};
    return close;
}

Slider& slider(const std::string& name, SceneObject& parent, glm::vec2 position, Binding onValueChanged, glm::vec2 size)
{
    SceneObject& o = rect(name, parent, position, size);
    o.add<Image>().colour = {0.3f, 0.3f, 0.35f, 1.0f};
    auto& s = o.add<Slider>();
    if (!onValueChanged.operation.empty())
        s.onValueChanged.push_back(std::move(onValueChanged));
    return s;
}

} // namespace dt::ui
