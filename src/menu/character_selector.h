#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scenes.h"

#include <memory>
#include <vector>

namespace dt {

class Button;
class CamLerp;

// The shop scene: browse the five characters, buy characters 1 to 4 and the
// seven guns with coins, choose who to play, then start the game or go back.
// A purchase needs a balance of at least the price and is refused for what is
// already owned, so no press order can take "Coin" below 0 or charge twice.
class CharacterSelector : public Component {
public:
    static constexpr int characterPrices[] = {10000, 20000, 30000, 50000}; // characters 1 to 4
    static constexpr int gunPrices[] = {2000, 5000, 10000, 20000, 30000, 40000, 50000};
    static constexpr int lastBrowsable = 4;

    static void bindOperations(OperationTable& table);

    Ref<SceneObject> purchaseSuccessfullyPanel;
    Ref<SceneObject> notEnoughtCashPanel;
    Ref<SceneObject> CharacterModels;
    std::vector<Ref<SceneObject>> CharactersList;
    // Buy buttons of characters 1 to 4.
    std::vector<Ref<SceneObject>> lockButtons;
    std::vector<Ref<SceneObject>> ChrsHover;
    std::vector<Ref<SceneObject>> Specifications;
    std::vector<Ref<SceneObject>> GunsHover;
    std::vector<Ref<SceneObject>> GunBuyBtns;
    // Entry k + 1 equips gun k; entry 0 is never touched.
    std::vector<Ref<SceneObject>> EquipBtns;
    // One mark per gun on its equip button, shown while that gun is the one
    // on the models, so the button says what is equipped.
    std::vector<Ref<SceneObject>> EquippedMarks;
    Ref<Button> nextButton;
    Ref<Button> preButton;
    Ref<SceneObject> play;
    // The button that chooses the character without playing; shown with play,
    // so a locked character offers no choice.
    Ref<SceneObject> chooseButton;
    // Over the choose button while the character looked at is the one saved to
    // play, so the button says who is chosen.
    Ref<SceneObject> chosenMark;
    // The operations reach the rail through CamLerp::instance.
    Ref<CamLerp> Camera;
    std::vector<Ref<SceneObject>> CamPositions;

    // 0 start the game, 1 back to the menu, 2 next character, 3 previous.
    void playerSelection(int choice);
    void ChrSelected(int index);
    void unLockButtons(int lockIndex);
    void BuyGun(int gun);
    void GunSelected(int gun);
    void GunBuyBtnOffAfterPurchase();
    void SelectPlayer();
    // Looks at the character saved to play (the guns tab shows its guns on him).
    void ShowChosenCharacter();
    void LoadingPanel_On(int scene);
    void purchaseSuccessfullyPanel_On();
    void purchaseSuccessfullyPanel_Off();
    void notEnoughCashPanel_On();
    void notEnoughCashPanel_Off();

protected:
    void onStart() override;

private:
    void next();
    void previous();
    // The model, its highlight and its panel of `index`, and the camera on it.
    void showCharacter(int index);
    void refreshLockButtons();
    void refreshChosenMark();
    Routine awaitLoad(std::shared_ptr<const SceneLoad> load);

    int selectedCharacter = 0;
    int totalCash = 0;
};

} // namespace dt
