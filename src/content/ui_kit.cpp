#include "content/ui_kit.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace dt::ui {

SceneObject& canvas(const std::string& name, SceneObject* parent, int sortOrder)
{
    SceneObject& o = world().create(name, parent);
    o.add<Canvas>().sortOrder = sortOrder;
    o.add<UiRect>();
    return o;
}

SceneObject& stretch(SceneObject& object)
{
    UiRect* found = object.get<UiRect>();
    auto& r = found ? *found : object.add<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.offset = {0, 0};
    r.size = {0, 0};
    return object;
}

SceneObject& rect(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size)
{
    SceneObject& o = world().create(name, &parent);
    auto& r = o.add<UiRect>();
    r.offset = position;
    r.size = size;
    return o;
}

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
    SceneObject& backdrop = world().create("Backdrop", &panel);
    backdrop.add<UiRect>().fillsScreen = true;
    auto& i = backdrop.add<Image>();
    i.colour = colour;
    return i;
}

Image& image(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour)
{
    auto& i = rect(name, parent, position, size).add<Image>();
    i.colour = colour;
    return i;
}

Text& text(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size,
           const std::string& content, int fontSize)
{
    auto& t = rect(name, parent, position, size).add<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.colour = textColour;
    t.alignment = TextAlignment::MiddleCenter;
    // Labels never take the pointer from what lies under them.
    t.pointerTarget = false;
    return t;
}

Button& button(const std::string& name, SceneObject& parent, glm::vec2 position, const std::string& label,
               Binding onClick, glm::vec2 size)
{
    SceneObject& o = rect(name, parent, position, size);
    o.add<Image>().colour = buttonColour;
    auto& b = o.add<Button>();
    if (!onClick.operation.empty())
        b.onClick.push_back(std::move(onClick));
    text("Label", o, {0, 0}, size, label, 26).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    return b;
}

Button& closeButton(SceneObject& panel, glm::vec2 position, Binding onClick)
{
    Button& close = button("CloseBtn", panel, position, "X", std::move(onClick), {64, 64});
    close.object().get<Image>()->colour = {0.85f, 0.25f, 0.2f, 1.0f};
    return close;
}

Slider& slider(const std::string& name, SceneObject& parent, glm::vec2 position, Binding onValueChanged,
               glm::vec2 size)
{
    SceneObject& o = rect(name, parent, position, size);
    o.add<Image>().colour = {0.3f, 0.3f, 0.35f, 1.0f};
    auto& s = o.add<Slider>();
    if (!onValueChanged.operation.empty())
        s.onValueChanged.push_back(std::move(onValueChanged));
    return s;
}

Binding on(Component& target, const char* operation, Argument argument)
{
    return Binding{Ref<Component>(target), operation, std::move(argument)};
}

SceneObject& hidden(SceneObject& object)
{
    object.setActive(false);
    return object;
}

} // namespace dt::ui
