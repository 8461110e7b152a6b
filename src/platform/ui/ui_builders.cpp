#include "platform/ui/ui_builders.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace dt::ui {

SceneObject& canvas(World& world, const std::string& name, SceneObject* parent, int sortOrder)
{
    SceneObject& o = world.create(name, parent);
    o.add<Canvas>().sortOrder = sortOrder;
    o.add<UiRect>();
    return o;
}

SceneObject& anchored(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size)
{
    SceneObject& o = parent.world().create(name, &parent);
    auto& r = o.add<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.offset = offset;
    r.size = size;
    return o;
}

SceneObject& rect(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size)
{
    return anchored(name, parent, {0.5f, 0.5f}, position, size);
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

Image& image(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour)
{
    auto& i = rect(name, parent, position, size).add<Image>();
    i.colour = colour;
    return i;
}

Text& text(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size, const std::string& content,
           int fontSize)
{
    auto& t = rect(name, parent, position, size).add<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    t.alignment = TextAlignment::MiddleCenter;
    t.pointerTarget = false;
    return t;
}

Button& clickable(SceneObject& object, glm::vec4 colour, Binding onClick)
{
    object.add<Image>().colour = colour;
    auto& b = object.add<Button>();
    if (!onClick.operation.empty())
        b.onClick.push_back(std::move(onClick));
    return b;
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
