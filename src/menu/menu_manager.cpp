#include "menu/menu_manager.h"

#include "menu/scene_refs.h"
#include "platform/audio/audio_source.h"
#include "platform/configuration.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/analytics_custom.h"
#include "services/remote_values.h"

#include <fmt/format.h>

namespace dt {

namespace {

constexpr float defaultVolume = 0.2f;
constexpr float chosenModeScale = 1.05f;
constexpr int openWorldMode = 1;
constexpr int missionMode = 2;

bool isActive(const Ref<SceneObject>& object) { return object && object->activeInHierarchy(); }

void setScale(const Ref<SceneObject>& object, float scale)
{
    if (object)
        object->transform().setLocalScale(glm::vec3(scale));
}

void sendDesignEvent(const std::string& name)
{
    if (analytics_custom* analytics = analytics_custom::instance.get())
        analytics->Customevent(name);
}

} // namespace

void MenuManager::bindOperations(OperationTable& table)
{
    table.add("StartButton", &MenuManager::StartButton);
    table.add("CharacterSelectionClick", &MenuManager::CharacterSelectionClick);
    table.add("CharacterSelectionBackClick", &MenuManager::CharacterSelectionBackClick);
    table.add("TruckSelection", &MenuManager::TruckSelection);
    table.add("TruckSelectionBack", &MenuManager::TruckSelectionBack);
    table.add("TruckSelectNext", &MenuManager::TruckSelectNext);
    table.add("ModeSelectionBackClick", &MenuManager::ModeSelectionBackClick);
    table.add("StoreBtnClick", &MenuManager::StoreBtnClick);
    table.add("StoreBackClick", &MenuManager::StoreBackClick);
    table.add("StoreNextClick", &MenuManager::StoreNextClick);
    table.add("LevelSelectionNext", &MenuManager::LevelSelectionNext);
    table.add("LevelSelectionBackClick", &MenuManager::LevelSelectionBackClick);
    table.add("SettingBtnClick", &MenuManager::SettingBtnClick);
    table.add("SettingBackClick", &MenuManager::SettingBackClick);
    table.add("RewardPanel", &MenuManager::RewardPanel);
    table.add("RewardPanelBack", &MenuManager::RewardPanelBack);
    table.add("DailyRewardScreenShow", &MenuManager::DailyRewardScreenShow);
    table.add("ExitPanel_On", &MenuManager::ExitPanel_On);
    table.add("ExitPanel_Off", &MenuManager::ExitPanel_Off);
    table.add("LockImages", &MenuManager::LockImages);
    table.add("HideLockImages", &MenuManager::HideLockImages);
    table.add("Mode1Selected", &MenuManager::Mode1Selected);
    table.add("Mode2Selected", &MenuManager::Mode2Selected);
    table.add("OnclickOpenWorldMode", &MenuManager::OnclickOpenWorldMode);
    table.add("OnclickMissionMode", &MenuManager::OnclickMissionMode);
    table.add("ModeSeleted", &MenuManager::ModeSeleted);
    table.add("MissionSelectBtn", &MenuManager::MissionSelectBtn);
    table.add("LevelSelection", &MenuManager::LevelSelection);
    table.add("PlayButton", &MenuManager::PlayButton);
    table.add("UnlockNlock", &MenuManager::UnlockNlock);
    table.add("TruckControls", &MenuManager::TruckControls);
    table.add("GameQualityChanged", &MenuManager::GameQualityChanged);
    table.add("MusicSliderValueChange", &MenuManager::MusicSliderValueChange);
    table.add("SoundSliderValueChange", &MenuManager::SoundSliderValueChange);
    table.add("FreeRewardcoins", &MenuManager::FreeRewardcoins);
    table.add("ExitBtnClick", &MenuManager::ExitBtnClick);
    table.add("GameQuit", &MenuManager::GameQuit);
    table.add("RateUS", &MenuManager::RateUS);
    table.add("MoreGameBtn", &MenuManager::MoreGameBtn);
    table.add("PrivacyPolicy", &MenuManager::PrivacyPolicy);
}

void MenuManager::onStart()
{
    instance = this;
    FreeCoinsPayee::current = Ref<FreeCoinsPayee>(*this, *this);
    setShown(Environment, true);

    if (SceneObject* music = world().find("MenuMusic"))
        MenuMusic = music->get<AudioSource>();
    if (MenuMusic)
        MenuMusic->play();

    if (prefs().getInt("Quality") == 0)
        prefs().setInt("Quality", 2);
    int quality = prefs().getInt("Quality");
    if (quality >= 1 && quality <= Application::qualityLevels) {
        if (Image* tick = entryAt(QualityCheckers, quality - 1))
            tick->object().setActive(true);
        app().setQualityLevel(quality - 1);
    }

    // A stored 0 counts as never set.
    if (prefs().getFloat("Music") == 0.0f) {
        prefs().setFloat("Music", defaultVolume);
        prefs().setFloat("Sound", defaultVolume);
    }
    if (MusicSlider)
        MusicSlider->setValueWithoutNotify(prefs().getFloat("Music"));
    if (SoundSlider)
        SoundSlider->setValueWithoutNotify(prefs().getFloat("Sound"));
    if (MenuMusic)
        MenuMusic->setVolume(prefs().getFloat("Music"));
    setSfxVolume(prefs().getFloat("Sound"));

    setShown(MainMenuPanel, true);
    setShown(LevelSelectionPanel, false);
    UnlockNlock();
    int unlocked = prefs().getInt("unlockNum");
    setShown(CurrentLevel, unlocked, true);

    sendDesignEvent("User On MainMenu");
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowBanner();
}

void MenuManager::onFrame()
{
    if (CoinScore)
        CoinScore->text = std::to_string(prefs().getInt("Coin"));
}

void MenuManager::StartButton()
{
    setShown(ModeSelectionPanel, true);
    setShown(MainMenuPanel, false);
}

void MenuManager::CharacterSelectionClick()
{
    setShown(TruckSelectionPanel, true);
    setShown(MainMenuPanel, false);
    sendDesignEvent("User On CharacterSelection");
}

void MenuManager::CharacterSelectionBackClick()
{
    setShown(MainMenuPanel, true);
    setShown(TruckSelectionPanel, false);
}

void MenuManager::TruckSelection()
{
    setShown(TruckSelectionPanel, true);
    setShown(MainMenuPanel, false);
}

void MenuManager::TruckSelectionBack()
{
    setShown(MainMenuPanel, true);
    setShown(TruckSelectionPanel, false);
}

void MenuManager::TruckSelectNext()
{
    setShown(ModeSelectionPanel, true);
    setShown(TruckSelectionPanel, false);
}

void MenuManager::ModeSelectionBackClick()
{
    setShown(MainMenuPanel, true);
    setShown(ModeSelectionPanel, false);
}

void MenuManager::StoreBtnClick()
{
    setShown(StorePanel, true);
    setShown(MainMenuPanel, false);
}

void MenuManager::StoreBackClick()
{
    setShown(MainMenuPanel, true);
    setShown(StorePanel, false);
}

void MenuManager::StoreNextClick()
{
    setShown(LevelSelectionPanel, true);
    setShown(StorePanel, false);
}

void MenuManager::LevelSelectionNext() { setShown(LevelSelectionPanel, false); }

void MenuManager::LevelSelectionBackClick()
{
    setShown(ModeSelectionPanel, true);
    setShown(LevelSelectionPanel, false);
}

void MenuManager::SettingBtnClick() { setShown(SettingPanel, true); }
void MenuManager::SettingBackClick() { setShown(SettingPanel, false); }
void MenuManager::RewardPanel() { setShown(Reward_Panel, true); }
void MenuManager::RewardPanelBack() { setShown(Reward_Panel, false); }

void MenuManager::DailyRewardScreenShow()
{
    setShown(DailyRewardCanvas, true);
    setShown(DailyRewardPanel, true);
}

void MenuManager::ExitPanel_On() { setShown(ExitPanel, true); }
void MenuManager::ExitPanel_Off() { setShown(ExitPanel, false); }
void MenuManager::LockImages() { setShown(lockimage, true); }
void MenuManager::HideLockImages() { setShown(lockimage, false); }

void MenuManager::Mode1Selected() { prefs().setInt("Mode", openWorldMode); }
void MenuManager::Mode2Selected() { prefs().setInt("Mode", missionMode); }

void MenuManager::OnclickOpenWorldMode()
{
    prefs().setInt("Mode", openWorldMode);
    setScale(OpenWorldBtn, chosenModeScale);
    setScale(MissionBtn, 1.0f);
    // Off and on again restarts the play button's appearance.
    setShown(PlayBtn, false);
    setShown(PlayBtn, true);
}

void MenuManager::OnclickMissionMode()
{
    setScale(MissionBtn, chosenModeScale);
    setScale(OpenWorldBtn, 1.0f);
    setShown(PlayBtn, false);
    setShown(PlayBtn, true);
}

void MenuManager::ModeSeleted()
{
    int mode = prefs().getInt("Mode");
    if (mode == openWorldMode) {
        setShown(ModeSelectionPanel, false);
        setShown(LevelSelectionPanel, true);
    } else if (mode == missionMode) {
        setShown(ModeSelectionPanel, false);
    }
}

void MenuManager::MissionSelectBtn()
{
    int mode = prefs().getInt("Mode");
    if (mode == openWorldMode) {
        scenes().load(selectionScene);
    } else if (mode == missionMode) {
        setShown(LevelSelectionPanel, true);
        setShown(ModeSelectionPanel, false);
    }
}

void MenuManager::LevelSelection(int level)
{
    for (int i = 0; i < static_cast<int>(CurrentLevel.size()); ++i)
        setShown(CurrentLevel, i, i == level);
}

void MenuManager::PlayButton() { scenes().load(selectionScene); }

void MenuManager::UnlockNlock()
{
    int unlocked = prefs().getInt("unlockNum");
    for (int i = 0; i < static_cast<int>(Levellocks.size()); ++i)
        setShown(Levellocks, i, i > unlocked);
}

void MenuManager::TruckControls(int scheme) { prefs().setInt("TruckControls", scheme); }

void MenuManager::GameQualityChanged(int quality)
{
    if (quality < 1 || quality > Application::qualityLevels)
        return;
    app().setQualityLevel(quality - 1);
    for (int i = 0; i < static_cast<int>(QualityCheckers.size()); ++i)
        if (Image* tick = entryAt(QualityCheckers, i))
            tick->object().setActive(i == quality - 1);
    prefs().setInt("Quality", quality);
}

void MenuManager::MusicSliderValueChange()
{
    if (!MusicSlider)
        return;
    prefs().setFloat("Music", MusicSlider->value());
    if (MenuMusic)
        MenuMusic->setVolume(prefs().getFloat("Music"));
}

void MenuManager::SoundSliderValueChange()
{
    if (!SoundSlider)
        return;
    prefs().setFloat("Sound", SoundSlider->value());
    setSfxVolume(prefs().getFloat("Sound"));
}

void MenuManager::FreeRewardcoins()
{
    prefs().setInt("RewardedAdsID", 0);
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowRewardedVideo();
}

void MenuManager::ExitBtnClick()
{
    if (isActive(MainMenuPanel)) {
        setShown(ExitPanel, true);
    } else if (isActive(TruckSelectionPanel)) {
        setShown(MainMenuPanel, true);
        setShown(TruckSelectionPanel, false);
    } else if (isActive(StorePanel)) {
        setShown(MainMenuPanel, true);
        setShown(StorePanel, false);
    } else if (isActive(ModeSelectionPanel)) {
        setShown(ModeSelectionPanel, false);
        setShown(TruckSelectionPanel, true);
    } else if (isActive(LevelSelectionPanel)) {
        setShown(LevelSelectionPanel, false);
        setShown(ModeSelectionPanel, true);
    }
}

void MenuManager::GameQuit() { app().quit(); }

void MenuManager::RateUS() { openConfiguredAddress("links.storeAppDetails", Application::packageIdentifier()); }
void MenuManager::MoreGameBtn() { openConfiguredAddress("links.developerPage"); }
void MenuManager::PrivacyPolicy() { openConfiguredAddress("links.privacyPolicy"); }

void MenuManager::setSfxVolume(float volume)
{
    for (const Ref<AudioSource>& source : SoundSfx)
        if (source)
            source->setVolume(volume);
}

void MenuManager::openConfiguredAddress(std::string_view key, const std::string& suffix)
{
    // No built-in fallback: without a setting the button opens nothing.
    std::string address = Configuration::load(debugLog()).getString(key, "");
    if (address.empty())
        return;
    // A settings file can be swapped through the environment; only web pages
    // go out, never something the opener could take for an option or a file.
    if (!address.starts_with("https://")) {
        debugLog().write(fmt::format("MenuManager: not opening \"{}\" from {}: not an https address", address, key));
        return;
    }
    app().openAddress(address + suffix);
}

void MenuManager::freeCoinsPaid()
{
    if (SceneObject* panel = Reward_Panel.get())
        panel->setActive(false);
}

} // namespace dt
