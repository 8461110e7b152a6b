#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/recorder.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dt::test {
namespace {

// The desktop feeds the mouse as a touch and moves the pointer with it too;
// the button must hear one click, not two.
TEST(DesktopPointerFollowsTouch, AFingerThatAlsoMovesThePointerClicksOnce)
{
    for (bool follows : {true, false}) {
        SCOPED_TRACE(follows);
        std::vector<std::string> journal;
        Engine engine;
        auto& r = engine.world().create("Target").add<Recorder>(journal, "r");
        SceneObject& canvas = engine.world().create("Canvas");
        canvas.add<Canvas>();
        SceneObject& o = engine.world().create("Button", &canvas);
        auto& rect = o.add<UiRect>();
        rect.size = {200, 100};
        o.add<Image>();
        o.add<Button>().onClick = {{r, "Ping", {}}};
        journal.clear();

        Input& input = engine.input();
        input.setPointerFollowsTouch(follows);
        const glm::vec2 centre{640, 360};
        input.beginTouch(0, centre);
        input.setPointer(centre, true);
        engine.frame(frameSeconds);
        input.endTouch(0);
        input.setPointer(centre, false);
        engine.frame(frameSeconds);
        engine.frame(frameSeconds);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), follows ? 1 : 2);
        EXPECT_TRUE(!follows || input.pointerPosition() == centre);
    }
}

} // namespace
} // namespace dt::test
