#include "content/content.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include "support/hud_layout.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

constexpr int mainMenu = 1;

// The free-coins offer's line runs the panel's width; it sits below the
// corner cross rather than under it, where its last word was hidden.
TEST(MenuPanelCross, TheFreeCoinsOfferClearsTheCross)
{
    Engine engine{};
    registerContent(engine);
    engine.screen().setSize(1280, 720);
    ASSERT_TRUE(engine.scenes().load(mainMenu));
    engine.frame(frameSeconds);
    SceneObject* panel = engine.world().findAny("Reward_Panel");
    ASSERT_TRUE(panel);
    panel->setActive(true);
    engine.frame(frameSeconds);
    const SceneObject* offer = engine.world().findAny("Reward_Panel/Offer");
    const SceneObject* cross = engine.world().findAny("Reward_Panel/CloseBtn");
    const SceneObject* timer = engine.world().findAny("Reward_Panel/TimerFillImg");
    ASSERT_TRUE(offer && cross && timer);
    EXPECT_FALSE(overlap(layoutRectOf(*offer), layoutRectOf(*cross)));
    EXPECT_FALSE(overlap(layoutRectOf(*offer), layoutRectOf(*timer)));
}

} // namespace
} // namespace dt::test
