#include "menu_fixture.h"

#include "menu/menu_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace dt::test {
namespace {

const std::vector<std::string> panels{"MainMenuPanel",       "ModeSelectionPanel",  "StorePanel",
                                      "LevelSelectionPanel", "TruckSelectionPanel", "SettingPanel",
                                      "Reward_Panel",        "ExitPanel",           "lockimage"};

class MenuManagerTest : public MenuFixture {
protected:
    // Looked up on each call, because loading the scene again replaces the manager.
    MenuManager& menu() { return first<MenuManager>(); }

    // The menu scene leaves the crew and the store to the one shop; the
    // operations still answer for panels a menu holds, so these stand in.
    void load(int index)
    {
        MenuFixture::load(index);
        if (index != 1)
            return;
        // On a first launch the calendar pops up by itself; these look at the panels beneath.
        object("DailyRewardCanvas").setActive(false);
        SceneObject& canvas = object("MenuCanvas");
        for (auto [name, field] : {std::pair{"TruckSelectionPanel", &MenuManager::TruckSelectionPanel},
                                   std::pair{"StorePanel", &MenuManager::StorePanel}}) {
            SceneObject& panel = engine.world().create(name, &canvas);
            panel.setActive(false);
            menu().*field = panel;
        }
    }

    // Shows exactly these panels, as a player's way through the menu would leave them.
    void showOnly(const std::vector<std::string>& shown)
    {
        // Going through the whole list switches off whatever is not asked for. A name in shown
        // that is not in the list is silently ignored.
        for (const auto& name : panels)
            object(name).setActive(std::find(shown.begin(), shown.end(), name) != shown.end());
    }

    // Counts a panel only if its parents are active too.
    std::vector<std::string> shownPanels()
    {
        std::vector<std::string> shown;
        for (const auto& name : panels)
            if (active(name))
                shown.push_back(name);
        return shown;
    }

    // "Low" becomes "LowQualityBtn/Tick". The tick's own flag is read, so this works while the
    // settings panel is closed.
    bool tickShown(const char* button) { return object(std::string(button) + "QualityBtn/Tick").activeSelf(); }
};

TEST_F(MenuManagerTest, FirstLaunchWritesDefaultsAndShowsTheMainPanel)
{
    load(1);
    EXPECT_EQ(MenuManager::instance.get(), &menu());
    EXPECT_EQ(engine.preferences().getInt("Quality"), 2);
    EXPECT_EQ(engine.application().qualityLevel(), 1);
    EXPECT_FALSE(tickShown("Low"));
    EXPECT_TRUE(tickShown("Medium"));
    EXPECT_FALSE(tickShown("High"));
    EXPECT_FLOAT_EQ(engine.preferences().getFloat("Music"), 0.2f);
    EXPECT_FLOAT_EQ(engine.preferences().getFloat("Sound"), 0.2f);
    EXPECT_FLOAT_EQ(component<Slider>("MusicSlider").value(), 0.2f);
    EXPECT_FLOAT_EQ(component<Slider>("SoundSlider").value(), 0.2f);
    auto& music = component<AudioSource>("MenuMusic");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);
    EXPECT_FLOAT_EQ(component<AudioSource>("ButtonSfx").volume(), 0.2f);
    EXPECT_TRUE(active("Environment"));
    EXPECT_EQ(shownPanels(), std::vector<std::string>{"MainMenuPanel"});
    EXPECT_TRUE(analyticsSent("User On MainMenu"));
    EXPECT_EQ(engine.preferences().getInt("Mode"), 2) << "a first game is the story";
    engine.preferences().setInt("Mode", 1);
    load(1);
    EXPECT_EQ(engine.preferences().getInt("Mode"), 1) << "a chosen mode stays";
}

TEST_F(MenuManagerTest, LevelTilesFollowTheUnlockedIndex)
{
    for (int unlocked : {0, 3, 14}) {
        engine.preferences().setInt("unlockNum", unlocked);
        load(1);
        object("LevelSelectionPanel").setActive(true);
        for (int level = 0; level < 15; ++level) {
            std::string tile = "Level" + std::to_string(level);
            EXPECT_EQ(active(tile + "/Lock"), level > unlocked) << "unlockNum " << unlocked << " tile " << level;
            EXPECT_EQ(active(tile + "/Marker"), level == unlocked) << "unlockNum " << unlocked << " tile " << level;
        }
    }
}

TEST_F(MenuManagerTest, SavedQualityIsApplied)
{
    struct Case {
        int stored;
        int storedAfter;
        int engineLevel;
        const char* tick;
    };
    const Case cases[] = {{0, 2, 1, "Medium"}, {1, 1, 0, "Low"},   {2, 2, 1, "Medium"},
                          {3, 3, 2, "High"},   {7, 7, 1, nullptr}, {-1, -1, 1, nullptr}};
    for (const auto& c : cases) {
        engine.application().setQualityLevel(1);
        engine.preferences().setInt("Quality", c.stored);
        load(1);
        EXPECT_EQ(engine.preferences().getInt("Quality"), c.storedAfter) << c.stored;
        EXPECT_EQ(engine.application().qualityLevel(), c.engineLevel) << c.stored;
        for (const char* name : {"Low", "Medium", "High"})
            EXPECT_EQ(tickShown(name), c.tick && std::string(c.tick) == name) << c.stored << " " << name;
    }
}

TEST_F(MenuManagerTest, AStoredMusicOfZeroBringsBothVolumesBack)
{
    struct Case {
        float music, sound, musicAfter, soundAfter;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.2f, 0.2f}, {0.0f, 0.9f, 0.2f, 0.2f}, {0.5f, 0.0f, 0.5f, 0.0f}, {0.7f, 0.3f, 0.7f, 0.3f}};
    for (const auto& c : cases) {
        engine.preferences().setFloat("Music", c.music);
        engine.preferences().setFloat("Sound", c.sound);
        load(1);
        EXPECT_FLOAT_EQ(engine.preferences().getFloat("Music"), c.musicAfter);
        EXPECT_FLOAT_EQ(engine.preferences().getFloat("Sound"), c.soundAfter);
        EXPECT_FLOAT_EQ(component<AudioSource>("MenuMusic").volume(), c.musicAfter);
        EXPECT_FLOAT_EQ(component<AudioSource>("ButtonSfx").volume(), c.soundAfter);
        EXPECT_FLOAT_EQ(component<Slider>("SoundSlider").value(), c.soundAfter);
    }
}

TEST_F(MenuManagerTest, SlidersStoreAndApplyTheVolumes)
{
    load(1);
    object("SettingPanel").setActive(true);
    component<Slider>("MusicSlider").setValue(0.65f);
    component<Slider>("SoundSlider").setValue(0.35f);
    EXPECT_FLOAT_EQ(engine.preferences().getFloat("Music"), 0.65f);
    EXPECT_FLOAT_EQ(component<AudioSource>("MenuMusic").volume(), 0.65f);
    EXPECT_FLOAT_EQ(engine.preferences().getFloat("Sound"), 0.35f);
    EXPECT_FLOAT_EQ(component<AudioSource>("ButtonSfx").volume(), 0.35f);
}

TEST_F(MenuManagerTest, CoinTextFollowsTheBalanceWithinOneFrame)
{
    load(1);
    EXPECT_EQ(component<Text>("CoinScore").text, "0");
    engine.preferences().setInt("Coin", 1000);
    frames(1);
    EXPECT_EQ(component<Text>("CoinScore").text, "1000");
}

TEST_F(MenuManagerTest, NavigationButtonsSwitchPanels)
{
    struct Case {
        const char* operation;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    // The character and truck operations share one panel. Settings, reward, exit and lock image
    // open on top of the main panel and leave it showing, while the other moves replace one panel
    // by another or, for LevelSelectionNext, by none.
    const Case cases[] = {
        {"StartButton", {"MainMenuPanel"}, {"ModeSelectionPanel"}},
        {"CharacterSelectionClick", {"MainMenuPanel"}, {"TruckSelectionPanel"}},
        {"CharacterSelectionBackClick", {"TruckSelectionPanel"}, {"MainMenuPanel"}},
        {"TruckSelection", {"MainMenuPanel"}, {"TruckSelectionPanel"}},
        {"TruckSelectionBack", {"TruckSelectionPanel"}, {"MainMenuPanel"}},
        {"TruckSelectNext", {"TruckSelectionPanel"}, {"ModeSelectionPanel"}},
        {"ModeSelectionBackClick", {"ModeSelectionPanel"}, {"MainMenuPanel"}},
        {"StoreBtnClick", {"MainMenuPanel"}, {"StorePanel"}},
        {"StoreBackClick", {"StorePanel"}, {"MainMenuPanel"}},
        {"StoreNextClick", {"StorePanel"}, {"LevelSelectionPanel"}},
        {"LevelSelectionNext", {"LevelSelectionPanel"}, {}},
        {"LevelSelectionBackClick", {"LevelSelectionPanel"}, {"ModeSelectionPanel"}},
        {"SettingBtnClick", {"MainMenuPanel"}, {"MainMenuPanel", "SettingPanel"}},
        {"SettingBackClick", {"MainMenuPanel", "SettingPanel"}, {"MainMenuPanel"}},
        {"RewardPanel", {"MainMenuPanel"}, {"MainMenuPanel", "Reward_Panel"}},
        {"RewardPanelBack", {"MainMenuPanel", "Reward_Panel"}, {"MainMenuPanel"}},
        {"ExitPanel_On", {"MainMenuPanel"}, {"MainMenuPanel", "ExitPanel"}},
        {"ExitPanel_Off", {"MainMenuPanel", "ExitPanel"}, {"MainMenuPanel"}},
        {"LockImages", {"MainMenuPanel"}, {"MainMenuPanel", "lockimage"}},
        {"HideLockImages", {"MainMenuPanel", "lockimage"}, {"MainMenuPanel"}},
    };
    load(1);
    for (const auto& c : cases) {
        showOnly(c.before);
        // The operation is found by its name, so renaming a method means changing its row as well.
        engine.world().call(menu(), c.operation);
        EXPECT_EQ(shownPanels(), c.after) << c.operation;
    }
}

TEST_F(MenuManagerTest, BackButtonStepsBackOnePanel)
{
    struct Case {
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"MainMenuPanel"}, {"MainMenuPanel", "ExitPanel"}},
        {{"TruckSelectionPanel"}, {"MainMenuPanel"}},
        {{"StorePanel"}, {"MainMenuPanel"}},
        // From the mode panel the way back leads to the character panel.
        {{"ModeSelectionPanel"}, {"TruckSelectionPanel"}},
        {{"LevelSelectionPanel"}, {"ModeSelectionPanel"}},
        // The first matching panel wins.
        {{"MainMenuPanel", "StorePanel"}, {"MainMenuPanel", "StorePanel", "ExitPanel"}},
        {{"StorePanel", "ModeSelectionPanel"}, {"MainMenuPanel", "ModeSelectionPanel"}},
        // What opened over the panels closes first.
        {{"MainMenuPanel", "SettingPanel"}, {"MainMenuPanel"}},
        {{"MainMenuPanel", "ExitPanel"}, {"MainMenuPanel"}},
        {{"LevelSelectionPanel", "lockimage"}, {"LevelSelectionPanel"}},
        {{"MainMenuPanel", "Reward_Panel", "SettingPanel"}, {"MainMenuPanel", "SettingPanel"}},
        {{}, {}},
    };
    load(1);
    for (const auto& c : cases) {
        showOnly(c.before);
        EXPECT_TRUE(press("Back"));
        EXPECT_EQ(shownPanels(), c.after) << ::testing::PrintToString(c.before);
    }
}

TEST_F(MenuManagerTest, BackButtonWalksFromLevelsToTheExitQuestion)
{
    load(1);
    showOnly({"LevelSelectionPanel"});
    const std::vector<std::vector<std::string>> steps{
        {"ModeSelectionPanel"}, {"TruckSelectionPanel"}, {"MainMenuPanel"}, {"MainMenuPanel", "ExitPanel"}};
    for (const auto& expected : steps) {
        press("Back");
        EXPECT_EQ(shownPanels(), expected);
    }
    EXPECT_TRUE(press("ExitPanel/YesBtn"));
    EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(MenuManagerTest, ModeButtonsStoreTheModeAndHighlightTheChoice)
{
    load(1);
    press("PlayGameBtn");
    EXPECT_TRUE(press("OpenWorldBtn"));
    EXPECT_EQ(engine.preferences().getInt("Mode"), 1);
    EXPECT_FLOAT_EQ(object("OpenWorldBtn").transform().localScale().x, 1.05f);
    EXPECT_FLOAT_EQ(object("MissionBtn").transform().localScale().z, 1.0f);
    EXPECT_TRUE(active("PlayBtn"));

    menu().OnclickMissionMode();
    EXPECT_EQ(engine.preferences().getInt("Mode"), 1) << "the highlight alone stores no mode";
    EXPECT_FLOAT_EQ(object("MissionBtn").transform().localScale().y, 1.05f);
    EXPECT_FLOAT_EQ(object("OpenWorldBtn").transform().localScale().x, 1.0f);

    EXPECT_TRUE(press("MissionBtn"));
    EXPECT_EQ(engine.preferences().getInt("Mode"), 2);
}

TEST_F(MenuManagerTest, ModeChoiceBranchesOnTheStoredMode)
{
    struct Case {
        int mode;
        const char* operation;
        std::vector<std::string> after;
        int sceneAfter;
    };
    const Case cases[] = {
        {0, "ModeSeleted", {"ModeSelectionPanel"}, 1},
        {1, "ModeSeleted", {"LevelSelectionPanel"}, 1},
        // Missions lead on to their list, not to an empty screen.
        {2, "ModeSeleted", {"LevelSelectionPanel"}, 1},
        {3, "ModeSeleted", {"ModeSelectionPanel"}, 1},
        {0, "MissionSelectBtn", {"ModeSelectionPanel"}, 1},
        {2, "MissionSelectBtn", {"LevelSelectionPanel"}, 1},
        {1, "MissionSelectBtn", {"ModeSelectionPanel"}, 2},
    };
    for (const auto& c : cases) {
        load(1);
        engine.preferences().setInt("Mode", c.mode);
        showOnly({"ModeSelectionPanel"});
        engine.world().call(menu(), c.operation);
        EXPECT_EQ(shownPanels(), c.after) << c.operation << " with Mode " << c.mode;
        frames(1);
        EXPECT_EQ(engine.scenes().current(), c.sceneAfter) << c.operation << " with Mode " << c.mode;
    }
}

TEST_F(MenuManagerTest, PlayButtonLoadsTheShop)
{
    load(1);
    menu().PlayButton();
    frames(1);
    EXPECT_EQ(engine.scenes().current(), 2);
}

TEST_F(MenuManagerTest, LevelSelectionMovesTheMarker)
{
    engine.preferences().setInt("unlockNum", 14);
    load(1);
    showOnly({"LevelSelectionPanel"});
    const std::pair<int, int> cases[] = {{4, 4}, {0, 0}, {14, 14}, {15, -1}, {-1, -1}};
    for (auto [chosen, shown] : cases) {
        menu().LevelSelection(chosen);
        for (int level = 0; level < 15; ++level)
            EXPECT_EQ(active("Level" + std::to_string(level) + "/Marker"), level == shown) << chosen;
    }
    EXPECT_TRUE(press("Level7"));
    EXPECT_TRUE(active("Level7/Marker"));
}

// Picking an open tile makes it the level that Play starts; a locked one changes nothing.
TEST_F(MenuManagerTest, PickingAnOpenTileChoosesTheLevelToPlay)
{
    struct Case {
        int unlocked;
        int picked;
        int played;
        bool lockShown;
    };
    const Case cases[] = {{0, 0, 0, false}, {5, 3, 3, false}, {5, 5, 5, false}, {5, 6, 2, true}, {0, 14, 2, true}};
    for (const Case& c : cases) {
        engine.preferences().setInt("unlockNum", c.unlocked);
        engine.preferences().setInt("CurrentLevel", 2);
        load(1);
        showOnly({"LevelSelectionPanel"});
        EXPECT_TRUE(press("Level" + std::to_string(c.picked)));
        EXPECT_EQ(engine.preferences().getInt("CurrentLevel"), c.played) << "picked " << c.picked;
        EXPECT_EQ(active("lockimage"), c.lockShown) << "picked " << c.picked;
        EXPECT_EQ(active("Level" + std::to_string(c.picked) + "/Marker"), !c.lockShown) << "picked " << c.picked;
    }
}

TEST_F(MenuManagerTest, QualityButtonsSetLevelTickAndPreference)
{
    struct Case {
        int quality;
        int engineLevel;
        const char* tick;
    };
    const Case cases[] = {{1, 0, "Low"}, {3, 2, "High"}, {2, 1, "Medium"}, {0, 1, "Medium"}, {4, 1, "Medium"}};
    load(1);
    showOnly({"SettingPanel"});
    for (const auto& c : cases) {
        menu().GameQualityChanged(c.quality);
        EXPECT_EQ(engine.application().qualityLevel(), c.engineLevel) << c.quality;
        EXPECT_EQ(engine.preferences().getInt("Quality"), c.engineLevel + 1) << c.quality;
        for (const char* name : {"Low", "Medium", "High"})
            EXPECT_EQ(tickShown(name), std::string(c.tick) == name) << c.quality << " " << name;
    }
}

TEST_F(MenuManagerTest, ControlSchemeAndFreeCoinsButtonsStoreTheirKeys)
{
    load(1);
    showOnly({"SettingPanel"});
    EXPECT_TRUE(press("ControlScheme3Btn"));
    EXPECT_EQ(engine.preferences().getInt("TruckControls"), 3);
    engine.preferences().setInt("RewardedAdsID", 1);
    showOnly({"MainMenuPanel", "Reward_Panel"});
    EXPECT_TRUE(press("RewardBtn"));
    EXPECT_EQ(engine.preferences().getInt("RewardedAdsID"), 0);
    EXPECT_EQ(engine.preferences().getInt("Coin"), 0) << "nothing pays without an ad router";
}

TEST_F(MenuManagerTest, CharacterPanelVisitIsReported)
{
    load(1);
    EXPECT_FALSE(analyticsSent("User On CharacterSelection"));
    menu().CharacterSelectionClick();
    EXPECT_TRUE(analyticsSent("User On CharacterSelection"));
}

TEST_F(MenuManagerTest, WithoutACharacterPanelTheModePanelGoesBackToTheMainPanel)
{
    MenuFixture::load(1);
    object("DailyRewardCanvas").setActive(false);
    menu().StartButton();
    menu().ExitBtnClick();
    EXPECT_TRUE(active("MainMenuPanel"));
    EXPECT_FALSE(active("ModeSelectionPanel"));
}

TEST_F(MenuManagerTest, WithoutMenuMusicTheRestOfTheStartStillRuns)
{
    engine.scenes().add(1, "Main_Menu", [this] {
        buildMainMenuScene(world);
        world.findAny("MenuMusic")->setName("Radio");
    });
    load(1);
    EXPECT_FALSE(menu().MenuMusic);
    EXPECT_EQ(engine.preferences().getInt("Quality"), 2);
    EXPECT_TRUE(active("MainMenuPanel"));
    EXPECT_TRUE(analyticsSent("User On MainMenu"));
}

// Outbound pages come from the settings file; DOWNTOWN_CONFIG points at one per test.
class MenuLinksTest : public MenuManagerTest {
protected:
    void useSettings(const std::string& json)
    {
        std::ofstream(file) << json;
        setenv("DOWNTOWN_CONFIG", file.c_str(), 1);
    }
    ~MenuLinksTest() override { unsetenv("DOWNTOWN_CONFIG"); }
    TempDir dir{"menu-links"};
    std::filesystem::path file = dir / "settings.json";
};

TEST_F(MenuLinksTest, ButtonsOpenTheConfiguredPages)
{
    useSettings(R"({"links": {"storeAppDetails": "https://store.test/details?id=",
                              "developerPage": "https://store.test/dev?id=Maker",
                              "privacyPolicy": "https://maker.test/privacy"}})");
    load(1);
    press("RateUsBtn");
    press("MoreGamesBtn");
    press("PrivacyBtn");
    // Addresses are recorded in the order of the presses. The store address gets the package
    // identifier appended, while the other two are opened exactly as configured.
    EXPECT_EQ(engine.application().openedAddresses(),
              (std::vector<std::string>{"https://store.test/details?id=" + Application::packageIdentifier(),
                                        "https://store.test/dev?id=Maker", "https://maker.test/privacy"}));
}

// No page button is silent: where no browser takes the page (here none runs
// at all), a line says so and where the page is, then goes after a while.
TEST_F(MenuLinksTest, APageNoBrowserOpensIsToldWithItsAddress)
{
    useSettings(R"({"links": {"storeAppDetails": "https://store.test/details?id=",
                              "developerPage": "https://store.test/dev?id=Maker"}})");
    load(1);
    const std::string& line = component<Text>("LinkNotice/Line").text;
    EXPECT_FALSE(active("LinkNotice"));
    press("RateUsBtn");
    EXPECT_TRUE(active("LinkNotice"));
    EXPECT_EQ(line, "No browser could open the store page.\nIt is at https://store.test/details?id=" +
                        Application::packageIdentifier());
    press("MoreGamesBtn");
    EXPECT_EQ(line, "No browser could open the more games page.\nIt is at https://store.test/dev?id=Maker");
    press("PrivacyBtn");
    EXPECT_EQ(line, "The privacy policy is not available in this version.");
    runFor(engine, MenuManager::linkNoticeSeconds - 0.5f);
    EXPECT_TRUE(active("LinkNotice")) << "each press shows the line anew";
    runFor(engine, 1.0f);
    EXPECT_FALSE(active("LinkNotice"));
}

TEST_F(MenuLinksTest, OnlyHttpsAddressesAreOpened)
{
    useSettings(R"({"links": {"storeAppDetails": "--help ", "developerPage": "file:///etc/passwd",
                              "privacyPolicy": "http://maker.test/privacy"}})");
    load(1);
    press("RateUsBtn");
    press("MoreGamesBtn");
    press("PrivacyBtn");
    EXPECT_TRUE(engine.application().openedAddresses().empty());
    EXPECT_TRUE(engine.log().contains("not an https address"));
    EXPECT_EQ(component<Text>("LinkNotice/Line").text, "The privacy policy is not available in this version.");
}

TEST_F(MenuLinksTest, AMissingSettingOpensNothing)
{
    useSettings(R"({"links": {}})");
    load(1);
    press("PrivacyBtn");
    EXPECT_TRUE(engine.application().openedAddresses().empty());
    // The log names the full dotted key, so whoever maintains the settings file can see which
    // entry is absent.
    EXPECT_TRUE(engine.log().contains("links.privacyPolicy"));
}

} // namespace
} // namespace dt::test
