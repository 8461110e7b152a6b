#include "menu/character_selector.h"

#include "game/vocabulary.h"
#include "menu/cam_lerp.h"
#include "menu/player_choice.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_refs.h"
#include "player/gun_changer.h"

#include <iterator>

namespace dt {

namespace {

// Guns count from 0 but their keys from 1: gun 0 is saved as "Gun1", gun 6 as "Gun7".
std::string gunKey(int gun) { return "Gun" + std::to_string(gun + 1); }

// Both counts come from the price tables, so the range checks below follow when a price is added
// or removed.
constexpr int gunCount = static_cast<int>(std::size(CharacterSelector::gunPrices));
constexpr int buyableCharacters = static_cast<int>(std::size(CharacterSelector::characterPrices));

} // namespace

void CharacterSelector::bindOperations(OperationTable& table)
{
    table.add("playerSelection", &CharacterSelector::playerSelection);
    table.add("ChrSelected", &CharacterSelector::ChrSelected);
    table.add("unLockButtons", &CharacterSelector::unLockButtons);
    table.add("BuyGun", &CharacterSelector::BuyGun);
    table.add("GunSelected", &CharacterSelector::GunSelected);
    table.add("GunBuyBtnOffAfterPurchase", &CharacterSelector::GunBuyBtnOffAfterPurchase);
    table.add("SelectPlayer", &CharacterSelector::SelectPlayer);
    table.add("ShowChosenCharacter", &CharacterSelector::ShowChosenCharacter);
    table.add("LoadingPanel_On", &CharacterSelector::LoadingPanel_On);
    table.add("purchaseSuccessfullyPanel_On", &CharacterSelector::purchaseSuccessfullyPanel_On);
    table.add("purchaseSuccessfullyPanel_Off", &CharacterSelector::purchaseSuccessfullyPanel_Off);
    table.add("notEnoughCashPanel_On", &CharacterSelector::notEnoughCashPanel_On);
    table.add("notEnoughCashPanel_Off", &CharacterSelector::notEnoughCashPanel_Off);
}

void CharacterSelector::onStart()
{
    setInteractable(preButton, false);
    selectedCharacter = prefs().getInt(key::SelectedPlayer);
    setActive(CharactersList, selectedCharacter, true);
    setActive(ChrsHover, selectedCharacter, true);
    setActive(Specifications, selectedCharacter, true);
    if (selectedCharacter > 0)
        setInteractable(preButton, true);
    refreshChosenMark();
}

void CharacterSelector::playerSelection(int choice)
{
    switch (choice) {
    case 0:
        LoadingPanel_On(scene::intro);
        break;
    case 1:
        scenes().load("Main_Menu");
        break;
    case 2:
        next();
        break;
    case 3:
        previous();
        break;
    default:
        break;
    }
}

// Browsing stays within characters 0 to 4, also when called past a disabled button.
// It shows the browsed character too, so its model, name and price go together.
void CharacterSelector::next()
{
    if (selectedCharacter >= lastBrowsable)
        return;
    ++selectedCharacter;
    // The rail steps its own counter while its target is still the previous pose; showCharacter
    // replaces that target afterwards.
    if (CamLerp* rail = CamLerp::instance.get())
        rail->OnNext();
    // Tested again after the step, so arriving at 4 from 3 disables the button at once.
    if (selectedCharacter >= lastBrowsable)
        setInteractable(nextButton, false);
    // A step forward leaves at least one character behind, so going back is possible.
    setInteractable(preButton, true);
    showCharacter(selectedCharacter);
    refreshLockButtons();
}

void CharacterSelector::previous()
{
    if (selectedCharacter <= 0)
        return;
    --selectedCharacter;
    if (CamLerp* rail = CamLerp::instance.get())
        rail->OnPrevious();
    if (selectedCharacter <= 0)
        setInteractable(preButton, false);
    setInteractable(nextButton, true);
    showCharacter(selectedCharacter);
    refreshLockButtons();
}

void CharacterSelector::refreshLockButtons()
{
    if (selectedCharacter < 0 || selectedCharacter > buyableCharacters + 1)
        return;
    bool owned = characterOwned(prefs(), selectedCharacter);
    bool buyable = selectedCharacter >= 1 && selectedCharacter <= buyableCharacters;
    for (int lock = 0; lock < static_cast<int>(lockButtons.size()); ++lock)
        setActive(lockButtons, lock, buyable && !owned && lock == selectedCharacter - 1);
    setActive(play, owned);
    setActive(chooseButton, owned);
    refreshChosenMark();
}

void CharacterSelector::refreshChosenMark()
{
    setActive(chosenMark, selectedCharacter == prefs().getInt(key::SelectedPlayer));
}

void CharacterSelector::ChrSelected(int index)
{
    if (!entryAt(CharactersList, index))
        return;
    selectedCharacter = index;
    // The browse buttons follow a direct choice, so each still leads somewhere.
    setInteractable(preButton, index > 0);
    setInteractable(nextButton, index < lastBrowsable);
    showCharacter(index);
    refreshLockButtons();
}

void CharacterSelector::showCharacter(int index)
{
    // The model list sets the range, so highlights and panels beyond its length are not touched.
    for (int i = 0; i < static_cast<int>(CharactersList.size()); ++i) {
        setActive(CharactersList, i, i == index);
        setActive(ChrsHover, i, i == index);
        setActive(Specifications, i, i == index);
    }
    CamLerp* rail = CamLerp::instance.get();
    // Without a rail or a pose for this index the camera keeps its former target, while the model
    // still changes.
    if (SceneObject* target = entryAt(CamPositions, index); rail && target) {
        rail->parent = target;
        // A rail whose t has already passed 1 would jump to the new pose in its next frame; 0
        // makes it glide.
        rail->t = 0.0f;
    }
}

void CharacterSelector::unLockButtons(int lockIndex)
{
    if (lockIndex < 0 || lockIndex >= buyableCharacters)
        return;
    int character = lockIndex + 1;
    if (characterOwned(prefs(), character))
        return;
    int price = characterPrices[lockIndex];
    if (prefs().getInt(key::Coin) < price) {
        notEnoughCashPanel_On();
        return;
    }
    setActive(lockButtons, lockIndex, false);
    prefs().setInt(key::Coin, prefs().getInt(key::Coin) - price);
    prefs().setInt(key::SelectedPlayer, character);
    totalCash = prefs().getInt(key::Coin);
    prefs().setInt(playerKey(character), 1);
    purchaseSuccessfullyPanel_On();
    setActive(play, true);
    setActive(chooseButton, true);
    refreshChosenMark();
}

void CharacterSelector::BuyGun(int gun)
{
    // The range is tested first because the gun number also indexes the price table. An owned gun
    // ends here, before the balance is looked at, so it brings up no cash panel.
    if (gun < 0 || gun >= gunCount || prefs().getInt(gunKey(gun)) == 1)
        return;
    int price = gunPrices[gun];
    if (prefs().getInt(key::Coin) < price) {
        notEnoughCashPanel_On();
        return;
    }
    setActive(GunBuyBtns, gun, false);
    prefs().setInt(key::Coin, prefs().getInt(key::Coin) - price);
    totalCash = prefs().getInt(key::Coin);
    prefs().setInt(gunKey(gun), 1);
    purchaseSuccessfullyPanel_On();
}

// BuyGun hides the buy button but leaves the equip button alone, so this has to run after a
// purchase for the gun to become equippable. It works from the saved flags and can be repeated
// without changing the result.
void CharacterSelector::GunBuyBtnOffAfterPurchase()
{
    for (int gun = 0; gun < gunCount; ++gun)
        if (prefs().getInt(gunKey(gun)) == 1) {
            setActive(GunBuyBtns, gun, false);
            setActive(EquipBtns, gun + 1, true);
        }
}

void CharacterSelector::GunSelected(int gun)
{
    if (gun < 0 || gun >= gunCount)
        return;
    if (GunChanger* changer = GunChanger::Instance.get())
        for (const auto* guns : changer->gunSets())
            for (int i = 0; i < static_cast<int>(guns->size()); ++i)
                setActive(*guns, i, i == gun);
    for (int i = 0; i < static_cast<int>(GunsHover.size()); ++i)
        setActive(GunsHover, i, i == gun);
    for (int i = 0; i < static_cast<int>(EquippedMarks.size()); ++i)
        setActive(EquippedMarks, i, i == gun);
    if (GunChanger* changer = GunChanger::Instance.get())
        for (const Ref<Animator>& animator : changer->animators())
            if (animator)
                animator->setBool(param::RifleIdle, gun > 0);
}

void CharacterSelector::SelectPlayer()
{
    selectPlayer(prefs(), debugLog(), selectedCharacter);
    refreshChosenMark();
}

void CharacterSelector::ShowChosenCharacter() { ChrSelected(prefs().getInt(key::SelectedPlayer)); }

void CharacterSelector::LoadingPanel_On(int scene)
{
    // An unknown scene index stops here, so neither a load nor a routine is started for it.
    if (!scenes().has(scene))
        return;
    startRoutine(awaitLoad(scenes().loadInBackground(scene)));
}

// Takes the load record by value: the routine keeps its own share across frames, after the
// caller's temporary is gone.
Routine CharacterSelector::awaitLoad(std::shared_ptr<const SceneLoad> load)
{
    // The engine swaps the scene in itself; this only watches the flag.
    while (!load->done)
        co_await NextFrame{};
}

void CharacterSelector::purchaseSuccessfullyPanel_On() { setActive(purchaseSuccessfullyPanel, true); }
void CharacterSelector::purchaseSuccessfullyPanel_Off() { setActive(purchaseSuccessfullyPanel, false); }
void CharacterSelector::notEnoughCashPanel_On() { setActive(notEnoughtCashPanel, true); }
void CharacterSelector::notEnoughCashPanel_Off() { setActive(notEnoughtCashPanel, false); }

} // namespace dt
