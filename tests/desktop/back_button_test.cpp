#include "app/back_button.h"

#include "platform/engine.h"
#include "platform/recorder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <functional>

namespace dt::test {
namespace {

TEST(DesktopBackButton, PressesBackFirstThenPauseWhenEitherTakesThePress)
{
    struct Case {
        const char* name;
        std::function<void(Button& back, Button& pause)> setup;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"both ready", [](Button&, Button&) {}, {"r:Say Back"}},
        {"back inactive", [](Button& b, Button&) { b.object().setActive(false); }, {"r:Say PauseButton"}},
        {"back not interactable", [](Button& b, Button&) { b.interactable = false; }, {"r:Say PauseButton"}},
        {"neither ready",
         [](Button& b, Button& p) {
             b.setEnabled(false);
             p.object().setActive(false);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so it outlives the Recorder that holds on to it.
        std::vector<std::string> journal;
        Engine engine;
        auto& r = engine.world().create("Target").add<Recorder>(journal, "r");
        auto& back = engine.world().create("Back").add<Button>();
        back.onClick = {{r, "Say", std::string("Back")}};
        auto& pause = engine.world().create("PauseButton").add<Button>();
        pause.onClick = {{r, "Say", std::string("PauseButton")}};
        c.setup(back, pause);
        journal.clear();
        // An empty expected list stands for a press nobody took, for which the call must return
        // false.
        EXPECT_EQ(pressBackButton(engine.world()), !c.heard.empty());
        EXPECT_EQ(journal, c.heard);
    }
}

// A menu's back beneath a full-screen panel with a corner close, and an ad over both.
TEST(DesktopBackButton, TheTopmostWayBackWinsAndAFullScreenPanelSwallowsWhatLiesBeneath)
{
    std::vector<std::string> journal;
    Engine engine;
    World& world = engine.world();
    auto& r = world.create("Target").add<Recorder>(journal, "r");
    auto button = [&](const char* name, SceneObject& parent) -> SceneObject& {
        SceneObject& o = world.create(name, &parent);
        o.add<UiRect>();
        o.add<Button>().onClick = {{r, "Say", std::string(name) + " of " + parent.name()}};
        return o;
    };
    auto canvas = [&](const char* name, int order) -> SceneObject& {
        SceneObject& o = world.create(name);
        o.add<Canvas>().sortOrder = order;
        return o;
    };
    SceneObject& menu = canvas("Menu", 0);
    button("Back", menu);
    SceneObject& panels = canvas("Panels", 10);
    SceneObject& pause = world.create("Pause", &panels);
    SceneObject& backdrop = world.create("Backdrop", &pause);
    backdrop.add<UiRect>().fillsScreen = true;
    backdrop.add<Image>();
    SceneObject& close = button("CloseBtn", pause);
    SceneObject& ads = canvas("Ads", 100);
    SceneObject& ad = button("AdClose", ads);

    struct Step {
        std::function<void()> change;
        std::vector<std::string> heard;
    };
    const Step steps[] = {
        {[] {}, {"r:Say AdClose of Ads"}},
        {[&] { ad.setActive(false); }, {"r:Say CloseBtn of Pause"}},
        {[&] { close.setActive(false); }, {}},
        {[&] { pause.setActive(false); }, {"r:Say Back of Menu"}},
    };
    for (const Step& step : steps) {
        step.change();
        journal.clear();
        EXPECT_EQ(pressBackButton(world), !step.heard.empty());
        EXPECT_EQ(journal, step.heard);
    }
}

} // namespace
} // namespace dt::test
