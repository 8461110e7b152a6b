/*
 * Runs the back-button press against a Back button and a PauseButton in four states, checking
 * which one is pressed and what the call returns. Both clicks report to one Recorder, so the
 * journal also shows that the other button stayed quiet.
 */
#include "app/back_button.h"

#include "platform/engine.h"
#include "platform/recorder.h"
#include "platform/ui/button.h"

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

} // namespace
} // namespace dt::test
