#include "menu_fixture.h"

#include "platform/ui/image.h"

#include <string>

namespace dt::test {
namespace {

class MenuPanelsTest : public MenuFixture {
protected:
    bool checked(const std::string& button) { return active(button + "/Check"); }
    glm::vec4 face(const std::string& button) { return component<Image>(button).colour; }
};

TEST_F(MenuPanelsTest, EveryPanelOverAnotherClosesFromItsCornerAsItsBackDoes)
{
    struct Case {
        const char* panel;
        // Shown again by the close, as by the panel's back; empty when nothing is.
        const char* returnsTo;
    };
    const Case cases[] = {
        {"ModeSelectionPanel", "MainMenuPanel"},
        {"LevelSelectionPanel", "ModeSelectionPanel"},
        {"SettingPanel", ""},
        {"Reward_Panel", ""},
        {"ExitPanel", ""},
        {"lockimage", ""},
        {"DailyRewardPanel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        load(1);
        const std::string panel = c.panel;
        object("MainMenuPanel").setActive(false);
        object("DailyRewardCanvas").setActive(true);
        object(panel).setActive(true);
        ASSERT_TRUE(press(panel + "/CloseBtn"));
        EXPECT_FALSE(active(panel));
        if (*c.returnsTo) {
            EXPECT_TRUE(active(c.returnsTo));
        }
    }
    EXPECT_FALSE(active("DailyRewardCanvas")) << "the calendar's corner closes the whole reward screen";
}

TEST_F(MenuPanelsTest, TheShopsMessagesCloseFromTheirCorner)
{
    for (const char* panel : {"purchaseSuccessfullyPanel", "notEnoughtCashPanel"}) {
        SCOPED_TRACE(panel);
        load(2);
        object(panel).setActive(true);
        ASSERT_TRUE(press(std::string(panel) + "/CloseBtn"));
        EXPECT_FALSE(active(panel));
    }
}

TEST_F(MenuPanelsTest, TheChosenModeAndControlSchemeLookChosen)
{
    struct Case {
        const char* press;
        const char* chosen;
        const char* other;
    };
    const Case cases[] = {
        {"OpenWorldBtn", "OpenWorldBtn", "MissionBtn"},
        {"MissionBtn", "MissionBtn", "OpenWorldBtn"},
        {"ControlScheme2Btn", "ControlScheme2Btn", "ControlScheme1Btn"},
        {"ControlScheme3Btn", "ControlScheme3Btn", "ControlScheme2Btn"},
    };
    load(1);
    object("ModeSelectionPanel").setActive(true);
    object("SettingPanel").setActive(true);
    // All cases share one load, so each press starts from the choice before it: MissionBtn has to
    // take the mark away from OpenWorldBtn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ASSERT_TRUE(press(c.press));
        frames(1);
        EXPECT_TRUE(checked(c.chosen));
        EXPECT_FALSE(checked(c.other));
        EXPECT_NE(face(c.chosen), face(c.other));
    }
}

TEST_F(MenuPanelsTest, ASavedChoiceIsShownOnOpening)
{
    engine.preferences().setInt("Mode", 2);
    engine.preferences().setInt("TruckControls", 1);
    load(1);
    ASSERT_TRUE(press("PlayGameBtn"));
    object("SettingPanel").setActive(true);
    EXPECT_TRUE(checked("MissionBtn"));
    EXPECT_FALSE(checked("OpenWorldBtn"));
    EXPECT_TRUE(checked("ControlScheme1Btn"));
    EXPECT_FALSE(checked("ControlScheme3Btn"));
}

// Before any choice the driving controls show the one the car uses: the arrows.
TEST_F(MenuPanelsTest, TheDefaultControlSchemeIsShownBeforeAnyChoice)
{
    load(1);
    object("SettingPanel").setActive(true);
    frames(1);
    EXPECT_EQ(engine.preferences().getInt("TruckControls"), 0);
    EXPECT_TRUE(checked("ControlScheme1Btn"));
    EXPECT_FALSE(checked("ControlScheme2Btn"));
    EXPECT_FALSE(checked("ControlScheme3Btn"));
    EXPECT_NE(face("ControlScheme1Btn"), face("ControlScheme2Btn"));
}

} // namespace
} // namespace dt::test
