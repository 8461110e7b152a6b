#include "menu/menu_manager.h"

#include "game/vocabulary.h"
#include "platform/audio/audio_source.h"
#include "platform/configuration.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"
#include "services/analytics_custom.h"
#include "services/remote_values.h"

#include <fmt/format.h>

namespace dt {

namespace {

constexpr float defaultVolume = 0.2f;
constexpr float chosenModeScale = 1.05f;

// Sets an absolute scale, equal on all three axes, so choosing the same mode twice does not
// enlarge its button twice.
void setScale(const Ref<SceneObject>& object, float scale)
{
    if (object)
        object->transform().setLocalScale(glm::vec3(scale));
}

// Without an analytics component the event is dropped, and the menu works on as usual.
void sendDesignEvent(const std::string& name)
{
    if (analytics_custom* analytics = analytics_custom::instance.get())
        analytics->Customevent(name);
}

} // namespace

// The strings are lookup names independent of the C++ names, so renaming a method must not change
// its string unless whatever refers to it changes too.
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
    setActive(Environment, true);

    if (SceneObject* music = world().find("MenuMusic"))
        MenuMusic = music->get<AudioSource>();
    if (MenuMusic)
        MenuMusic->play();

    if (prefs().getInt(key::Quality) == 0)
        prefs().setInt(key::Quality, 2);
    // Never chosen: a first game is the story. Without a mode the play buttons
    // and the shop's play would lead nowhere.
    if (prefs().getInt(key::Mode) == 0)
        prefs().setInt(key::Mode, mode::mission);
    int quality = prefs().getInt(key::Quality);
    if (quality >= 1 && quality <= Application::qualityLevels) {
        if (Image* tick = entryAt(QualityCheckers, quality - 1))
            tick->object().setActive(true);
        app().setQualityLevel(quality - 1);
    }

    // A stored 0 counts as never set.
    if (prefs().getFloat(key::Music) == 0.0f) {
        prefs().setFloat(key::Music, defaultVolume);
        prefs().setFloat(key::Sound, defaultVolume);
    }
    if (MusicSlider)
        MusicSlider->setValueWithoutNotify(prefs().getFloat(key::Music));
    if (SoundSlider)
        SoundSlider->setValueWithoutNotify(prefs().getFloat(key::Sound));
    if (MenuMusic)
        MenuMusic->setVolume(prefs().getFloat(key::Music));
    setSfxVolume(prefs().getFloat(key::Sound));

    setActive(MainMenuPanel, true);
    setActive(LevelSelectionPanel, false);
    UnlockNlock();
    int unlocked = prefs().getInt(key::unlockNum);
    setActive(CurrentLevel, unlocked, true);

    sendDesignEvent("User On MainMenu");
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowBanner();
}

void MenuManager::onFrame()
{
    if (CoinScore)
        CoinScore->text = std::to_string(prefs().getInt(key::Coin));
    followLinkNotice();
}

void MenuManager::StartButton()
{
    setActive(ModeSelectionPanel, true);
    setActive(MainMenuPanel, false);
}

// Opens the same panel as TruckSelection but also reports the visit to analytics.
void MenuManager::CharacterSelectionClick()
{
    setActive(TruckSelectionPanel, true);
    setActive(MainMenuPanel, false);
    sendDesignEvent("User On CharacterSelection");
}

void MenuManager::CharacterSelectionBackClick()
{
    setActive(MainMenuPanel, true);
    setActive(TruckSelectionPanel, false);
}

void MenuManager::TruckSelection()
{
    setActive(TruckSelectionPanel, true);
    setActive(MainMenuPanel, false);
}

void MenuManager::TruckSelectionBack()
{
    setActive(MainMenuPanel, true);
    setActive(TruckSelectionPanel, false);
}

void MenuManager::TruckSelectNext()
{
    setActive(ModeSelectionPanel, true);
    setActive(TruckSelectionPanel, false);
}

void MenuManager::ModeSelectionBackClick()
{
    setActive(MainMenuPanel, true);
    setActive(ModeSelectionPanel, false);
}

void MenuManager::StoreBtnClick()
{
    setActive(StorePanel, true);
    setActive(MainMenuPanel, false);
}

void MenuManager::StoreBackClick()
{
    setActive(MainMenuPanel, true);
    setActive(StorePanel, false);
}

void MenuManager::StoreNextClick()
{
    setActive(LevelSelectionPanel, true);
    setActive(StorePanel, false);
}

void MenuManager::LevelSelectionNext() { setActive(LevelSelectionPanel, false); }

void MenuManager::LevelSelectionBackClick()
{
    setActive(ModeSelectionPanel, true);
    setActive(LevelSelectionPanel, false);
}

// Settings open on top of the current panel, which stays active. ExitBtnClick therefore still sees
// the panel underneath.
void MenuManager::SettingBtnClick() { setActive(SettingPanel, true); }
void MenuManager::SettingBackClick() { setActive(SettingPanel, false); }
void MenuManager::RewardPanel() { setActive(Reward_Panel, true); }
void MenuManager::RewardPanelBack() { setActive(Reward_Panel, false); }

void MenuManager::DailyRewardScreenShow()
{
    setActive(DailyRewardCanvas, true);
    setActive(DailyRewardPanel, true);
}

void MenuManager::ExitPanel_On() { setActive(ExitPanel, true); }
void MenuManager::ExitPanel_Off() { setActive(ExitPanel, false); }
void MenuManager::LockImages() { setActive(lockimage, true); }
void MenuManager::HideLockImages() { setActive(lockimage, false); }

// These two only store the mode; ModeSeleted and MissionSelectBtn read it later to decide which
// panel or scene follows.
void MenuManager::Mode1Selected() { prefs().setInt(key::Mode, mode::openWorld); }
void MenuManager::Mode2Selected() { prefs().setInt(key::Mode, mode::mission); }

void MenuManager::OnclickOpenWorldMode()
{
    prefs().setInt(key::Mode, mode::openWorld);
    // The chosen button grows by 5 percent and the other returns to normal size, so just one
    // stands out.
    setScale(OpenWorldBtn, chosenModeScale);
    setScale(MissionBtn, 1.0f);
    // Off and on again restarts the play button's appearance.
    setActive(PlayBtn, false);
    setActive(PlayBtn, true);
}

void MenuManager::OnclickMissionMode()
{
    setScale(MissionBtn, chosenModeScale);
    setScale(OpenWorldBtn, 1.0f);
    setActive(PlayBtn, false);
    setActive(PlayBtn, true);
}

void MenuManager::ModeSeleted()
{
    int mode = prefs().getInt(key::Mode);
    if (mode == mode::openWorld) {
        setActive(ModeSelectionPanel, false);
        setActive(LevelSelectionPanel, true);
    } else if (mode == mode::mission) {
        // The missions lead on to their list: a hidden mode panel alone left
        // nothing on the screen to press.
        setActive(ModeSelectionPanel, false);
        setActive(LevelSelectionPanel, true);
    }
}

// Open world goes straight to the selection scene, while mission mode shows the level panel first.
// Any other stored value does nothing.
void MenuManager::MissionSelectBtn()
{
    int mode = prefs().getInt(key::Mode);
    if (mode == mode::openWorld) {
        scenes().load(scene::selection);
    } else if (mode == mode::mission) {
        setActive(LevelSelectionPanel, true);
        setActive(ModeSelectionPanel, false);
    }
}

// An open tile is the level that Play starts; a locked one says why it is shut.
void MenuManager::LevelSelection(int level)
{
    // An index outside the grid skips the lock test, matches no tile in the loop and so clears the
    // highlight, and stores nothing.
    bool onGrid = level >= 0 && level < static_cast<int>(CurrentLevel.size());
    if (onGrid && level > prefs().getInt(key::unlockNum)) {
        // Returning here keeps the earlier choice: with unlockNum 2, pressing tile 3 shows the
        // lock image, while the highlight and the stored level stay unchanged.
        LockImages();
        return;
    }
    for (int i = 0; i < static_cast<int>(CurrentLevel.size()); ++i)
        setActive(CurrentLevel, i, i == level);
    if (onGrid)
        prefs().setInt(key::CurrentLevel, level);
}

// Passes nothing to the scene; the chosen level and mode are already in the preference store.
void MenuManager::PlayButton() { scenes().load(scene::selection); }

// Safe to repeat after progress changes, since each lock is set both ways. With unlockNum 0 only
// level 0 is open.
void MenuManager::UnlockNlock()
{
    int unlocked = prefs().getInt(key::unlockNum);
    for (int i = 0; i < static_cast<int>(Levellocks.size()); ++i)
        setActive(Levellocks, i, i > unlocked);
}

void MenuManager::TruckControls(int scheme) { prefs().setInt(key::TruckControls, scheme); }

void MenuManager::GameQualityChanged(int quality)
{
    // Rejected before anything changes, so engine level, ticks and stored value stay in step. A
    // quality of 3 sets level 2, ticks entry 2 and stores 3.
    if (quality < 1 || quality > Application::qualityLevels)
        return;
    app().setQualityLevel(quality - 1);
    for (int i = 0; i < static_cast<int>(QualityCheckers.size()); ++i)
        if (Image* tick = entryAt(QualityCheckers, i))
            tick->object().setActive(i == quality - 1);
    prefs().setInt(key::Quality, quality);
}

void MenuManager::MusicSliderValueChange()
{
    if (!MusicSlider)
        return;
    // Stored even when no music source exists, so the choice still applies at the next start.
    prefs().setFloat(key::Music, MusicSlider->value());
    if (MenuMusic)
        MenuMusic->setVolume(prefs().getFloat(key::Music));
}

void MenuManager::SoundSliderValueChange()
{
    if (!SoundSlider)
        return;
    prefs().setFloat(key::Sound, SoundSlider->value());
    setSfxVolume(prefs().getFloat(key::Sound));
}

void MenuManager::FreeRewardcoins()
{
    // The id is stored before the video is requested, so it is already in place when a reward is
    // handled. No coins are added here.
    prefs().setInt(key::RewardedAdsID, 0);
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowRewardedVideo();
}

void MenuManager::ExitBtnClick()
{
    // What opened over the panels closes first, the topmost before the rest.
    for (Ref<SceneObject>* overlay : {&ExitPanel, &DailyRewardCanvas, &Reward_Panel, &lockimage, &SettingPanel}) {
        if (isActive(*overlay)) {
            setActive(*overlay, false);
            return;
        }
    }
    if (isActive(MainMenuPanel)) {
        setActive(ExitPanel, true);
    } else if (isActive(TruckSelectionPanel)) {
        setActive(MainMenuPanel, true);
        setActive(TruckSelectionPanel, false);
    } else if (isActive(StorePanel)) {
        setActive(MainMenuPanel, true);
        setActive(StorePanel, false);
    } else if (isActive(ModeSelectionPanel)) {
        setActive(ModeSelectionPanel, false);
        // A menu without a character panel goes back to its main panel.
        setActive(TruckSelectionPanel ? TruckSelectionPanel : MainMenuPanel, true);
    } else if (isActive(LevelSelectionPanel)) {
        setActive(LevelSelectionPanel, false);
        setActive(ModeSelectionPanel, true);
    }
}

void MenuManager::GameQuit() { app().quit(); }

void MenuManager::RateUS()
{
    openConfiguredAddress("links.storeAppDetails", "store page", Application::packageIdentifier());
}
void MenuManager::MoreGameBtn() { openConfiguredAddress("links.developerPage", "more games page"); }
void MenuManager::PrivacyPolicy() { openConfiguredAddress("links.privacyPolicy", "privacy policy"); }

// Changes only the listed sources and stores nothing; callers write the preference first and pass
// its value in.
void MenuManager::setSfxVolume(float volume)
{
    for (const Ref<AudioSource>& source : SoundSfx)
        if (source)
            source->setVolume(volume);
}

void MenuManager::openConfiguredAddress(std::string_view key, std::string_view page, const std::string& suffix)
{
    const std::string unavailable = fmt::format("The {} is not available in this version.", page);
    // No built-in fallback: without a setting the button opens nothing.
    std::string address = Configuration::load(debugLog()).getString(key, "");
    if (address.empty()) {
        showLinkNotice(unavailable);
        return;
    }
    // A settings file can be swapped through the environment; only web pages
    // go out, never something the opener could take for an option or a file.
    if (!address.starts_with("https://")) {
        debugLog().write(fmt::format("MenuManager: not opening \"{}\" from {}: not an https address", address, key));
        showLinkNotice(unavailable);
        return;
    }
    address += suffix;
    if (!app().openAddress(address)) {
        showLinkNotice(fmt::format("No browser could open the {}.\nIt is at {}", page, address));
        return;
    }
    pendingPage_ = page;
    showLinkNotice(fmt::format("Opening the {} in your browser...", page));
}

void MenuManager::showLinkNotice(const std::string& line)
{
    if (LinkNoticeText)
        LinkNoticeText->text = line;
    setActive(LinkNotice, true);
    linkNoticeLeft_ = linkNoticeSeconds;
}

// The opener may give up after the button said "Opening": say so then.
void MenuManager::followLinkNotice()
{
    for (const std::string& address : app().takeFailedAddresses())
        showLinkNotice(fmt::format("No browser could open the {}.\nIt is at {}", pendingPage_, address));
    if (linkNoticeLeft_ <= 0.0f)
        return;
    linkNoticeLeft_ -= gameClock().deltaTime();
    if (linkNoticeLeft_ <= 0.0f)
        setActive(LinkNotice, false);
}

// Only closes the panel; the new balance shows up through onFrame.
void MenuManager::freeCoinsPaid()
{
    if (SceneObject* panel = Reward_Panel.get())
        panel->setActive(false);
}

} // namespace dt
