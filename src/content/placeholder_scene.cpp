/*
 * Runs a simple scene of buttons, a panel and a filling bar. The press count lives in the
 * preference store, and the label is redrawn from there at the start and after each press.
 */
#include "content/placeholder_scene.h"

#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace dt {

namespace {
const char* const pressesKey = "PlaceholderPresses";
}

void PlaceholderScene::bindOperations(OperationTable& t)
{
    t.add("CountPress", &PlaceholderScene::CountPress);
    t.add("TogglePanel", &PlaceholderScene::TogglePanel);
    t.add("LoadScene", &PlaceholderScene::LoadScene);
}

void PlaceholderScene::onStart() { showCount(); }

void PlaceholderScene::onFrame()
{
    // Adds this frame's share of fillSeconds: with 2 seconds, a frame of 0.5 adds 0.25. The clamp
    // holds a full bar at 1.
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

} // namespace dt
