#include "support/placeholder_scene.h"

#include "content/ui_kit.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace dt {

namespace {
const char* const pressesKey = "PlaceholderPresses";
constexpr int sceneCount = 6;
} // namespace

// These names must equal the strings given to the buttons in buildPlaceholderScene, which look the
// operations up by name.
void PlaceholderScene::bindOperations(OperationTable& t)
{
    t.add("CountPress", &PlaceholderScene::CountPress);
    t.add("TogglePanel", &PlaceholderScene::TogglePanel);
    t.add("LoadScene", &PlaceholderScene::LoadScene);
}

void PlaceholderScene::onStart() { showCount(); }

void PlaceholderScene::onFrame()
{
    // Adds the frame's share of the fill time: at 1/60 s and 10 s that is 1/600 per frame. The cap
    // keeps the fill from passing 1.
    if (Image* bar = progressBar.get())
        bar->setFillAmount(std::min(1.0f, bar->fillAmount() + gameClock().deltaTime() / fillSeconds));
}

void PlaceholderScene::CountPress()
{
    prefs().setInt(pressesKey, prefs().getInt(pressesKey) + 1);
    showCount();
}

void PlaceholderScene::TogglePanel()
{
    if (SceneObject* p = panel.get())
        p->setActive(!p->activeSelf());
}

void PlaceholderScene::LoadScene(int index) { scenes().load(index); }

void PlaceholderScene::showCount()
{
    if (Text* text = countText.get())
        text->text = std::to_string(prefs().getInt(pressesKey));
}

void buildPlaceholderScene(World& world, int index, const std::string& name)
{
    SceneObject& root = world.create(name);
    auto& scene = root.add<PlaceholderScene>();
    scene.sceneIndex = index;

    SceneObject& canvas = ui::canvas(world, "Canvas", &root);
    ui::text("Title", canvas, {0, 250}, {1000, 80}, fmt::format("{} (scene {}): not built yet", name, index));
    scene.countText = ui::text("Count", canvas, {0, 150}, {400, 60}, "");
    ui::button("Press", canvas, {0, 50}, "Press", {scene, "CountPress", {}}, {320, 80});
    ui::button("Toggle", canvas, {0, -50}, "Toggle panel", {scene, "TogglePanel", {}}, {320, 80});
    ui::button("Continue", canvas, {0, -150}, "Continue", {scene, "LoadScene", (index + 1) % sceneCount}, {320, 80});

    SceneObject& panel = ui::panel("Panel", canvas, {400, 0}, {300, 300});
    panel.setActive(false);
    scene.panel = panel;

    Image& bar = ui::image("Progress", canvas, {0, -280}, {800, 30});
    bar.setFillAmount(0.0f);
    scene.progressBar = bar;
}

} // namespace dt
