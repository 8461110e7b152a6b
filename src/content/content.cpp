#include "content/content.h"

#include "content/placeholder_scene.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <fmt/format.h>

namespace dt {

namespace {

struct SceneInfo {
    int index;
    const char* name;
};

// The scene table; each entry is a placeholder until the game builds the real scene.
constexpr SceneInfo sceneTable[] = {
    {0, "Splash"}, {1, "Main_Menu"}, {2, "Selection"}, {3, "Gameplay"}, {4, "Intro"}, {5, "Reload"},
};

SceneObject& uiObject(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size)
{
    SceneObject& o = world().create(name, &parent);
    auto& rect = o.add<UiRect>();
    rect.offset = position;
    rect.size = size;
    return o;
}

Button& button(const std::string& name, SceneObject& parent, glm::vec2 position, const std::string& label,
               Binding onClick)
{
    SceneObject& o = uiObject(name, parent, position, {320, 80});
    o.add<Image>();
    auto& b = o.add<Button>();
    b.onClick.push_back(std::move(onClick));
    uiObject("Label", o, {0, 0}, {320, 80}).add<Text>().text = label;
    return b;
}

void buildPlaceholder(const SceneInfo& info)
{
    SceneObject& root = world().create(info.name);
    auto& scene = root.add<PlaceholderScene>();
    scene.sceneIndex = info.index;

    SceneObject& canvas = world().create("Canvas", &root);
    canvas.add<Canvas>();
    canvas.add<UiRect>();
    uiObject("Title", canvas, {0, 250}, {1000, 80}).add<Text>().text =
        fmt::format("{} (scene {}): not built yet", info.name, info.index);
    scene.countText = uiObject("Count", canvas, {0, 150}, {400, 60}).add<Text>();
    button("Press", canvas, {0, 50}, "Press", {scene, "CountPress", {}});
    button("Toggle", canvas, {0, -50}, "Toggle panel", {scene, "TogglePanel", {}});
    int next = (info.index + 1) % static_cast<int>(std::size(sceneTable));
    button("Continue", canvas, {0, -150}, "Continue", {scene, "LoadScene", next});

    SceneObject& panel = uiObject("Panel", canvas, {400, 0}, {300, 300});
    panel.add<Image>();
    panel.setActive(false);
    scene.panel = panel;

    SceneObject& bar = uiObject("Progress", canvas, {0, -280}, {800, 30});
    auto& fill = bar.add<Image>();
    fill.setFillAmount(0.0f);
    scene.progressBar = fill;
}

} // namespace

void registerContent(Engine& engine)
{
    for (const auto& info : sceneTable)
        engine.scenes().add(info.index, info.name, [info] { buildPlaceholder(info); });
}

} // namespace dt
