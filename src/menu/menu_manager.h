#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "services/reward_payees.h"

#include <string>
#include <string_view>
#include <vector>

namespace dt {

class AudioSource;
class Image;
class Slider;
class Text;

// The main menu: applies the saved quality and volumes, shows the coins, moves
// between the menu's panels, stores the mode, opens the store, developer and
// privacy pages, and asks the ad router for the banner and free coins.
class MenuManager : public Component, public FreeCoinsPayee {
public:
    static void bindOperations(OperationTable& table);

    static inline Ref<MenuManager> instance;

    Ref<SceneObject> Environment;
    Ref<Text> CoinScore;
    // Index = level index.
    std::vector<Ref<SceneObject>> Levellocks;
    std::vector<Ref<SceneObject>> CurrentLevel;
    Ref<SceneObject> MainMenuPanel;
    Ref<SceneObject> ModeSelectionPanel;
    Ref<SceneObject> StorePanel;
    Ref<SceneObject> LevelSelectionPanel;
    Ref<SceneObject> TruckSelectionPanel;
    Ref<SceneObject> Reward_Panel;
    Ref<SceneObject> SettingPanel;
    Ref<SceneObject> lockimage;
    Ref<SceneObject> ExitPanel;
    // Ticks of the low, medium and high quality buttons.
    std::vector<Ref<Image>> QualityCheckers;
    // Taken at start from the object named "MenuMusic".
    Ref<AudioSource> MenuMusic;
    std::vector<Ref<AudioSource>> SoundSfx;
    Ref<SceneObject> DailyRewardCanvas;
    Ref<SceneObject> DailyRewardPanel;
    Ref<SceneObject> MissionBtn;
    Ref<SceneObject> OpenWorldBtn;
    Ref<SceneObject> PlayBtn;
    Ref<Slider> MusicSlider;
    Ref<Slider> SoundSlider;
    // A short line telling what became of an outbound page: opening, no
    // browser took it, or not offered in this build. Never a silent button.
    Ref<SceneObject> LinkNotice;
    Ref<Text> LinkNoticeText;
    static constexpr float linkNoticeSeconds = 4.0f;

    // Panel navigation.
    void StartButton();
    void CharacterSelectionClick();
    void CharacterSelectionBackClick();
    void TruckSelection();
    void TruckSelectionBack();
    void TruckSelectNext();
    void ModeSelectionBackClick();
    void StoreBtnClick();
    void StoreBackClick();
    void StoreNextClick();
    void LevelSelectionNext();
    void LevelSelectionBackClick();
    void SettingBtnClick();
    void SettingBackClick();
    void RewardPanel();
    void RewardPanelBack();
    void DailyRewardScreenShow();
    void ExitPanel_On();
    void ExitPanel_Off();
    void LockImages();
    void HideLockImages();

    // Mode, levels and settings.
    void Mode1Selected();
    void Mode2Selected();
    void OnclickOpenWorldMode();
    void OnclickMissionMode();
    void ModeSeleted();
    void MissionSelectBtn();
    void LevelSelection(int level);
    void PlayButton();
    void UnlockNlock();
    void TruckControls(int scheme);
    void GameQualityChanged(int quality);
    void MusicSliderValueChange();
    void SoundSliderValueChange();

    // Leaving, ads and outbound pages.
    void FreeRewardcoins();
    void ExitBtnClick();
    void GameQuit();
    void RateUS();
    void MoreGameBtn();
    void PrivacyPolicy();

    void freeCoinsPaid() override;

protected:
    void onStart() override;
    void onFrame() override;

private:
    void setSfxVolume(float volume);
    // Opens the configured address (plus `suffix`); only https addresses leave
    // the game. `page` names it to the player.
    void openConfiguredAddress(std::string_view key, std::string_view page, const std::string& suffix = {});
    void showLinkNotice(const std::string& line);
    void followLinkNotice();

    float linkNoticeLeft_ = 0.0f;
    // The page last handed to a browser, named if no browser takes it.
    std::string pendingPage_;
};

} // namespace dt
