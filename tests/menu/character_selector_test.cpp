#include "menu_fixture.h"

#include "menu/cam_lerp.h"
#include "menu/character_selector.h"
#include "menu/character_unlocker.h"
#include "platform/animation/animator.h"
#include "platform/render/render_shape.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <random>
#include <stdexcept>

namespace dt::test {
namespace {

// Entry i is the price of character i + 1; character 0 is free and has no entry.
constexpr int characterPrices[] = {10000, 20000, 30000, 50000};
// Entry i is the price of gun index i, whose ownership is saved under Gun i + 1, so gun index 0
// has a price too.
constexpr int gunPrices[] = {2000, 5000, 10000, 20000, 30000, 40000, 50000};

class CharacterSelectorTest : public MenuFixture {
protected:
    CharacterSelector& shop() { return first<CharacterSelector>(); }
    Button& button(const char* name) { return component<Button>(name); }
    void call(const char* operation, Argument argument = {}) { engine.world().call(shop(), operation, argument); }
    // The browsed index, as SelectPlayer reports it.
    int browsed()
    {
        engine.log().clear();
        int before = engine.preferences().getInt("SelectedPlayer");
        shop().SelectPlayer();
        engine.preferences().setInt("SelectedPlayer", before);
        for (int i = 0; i <= 9; ++i)
            if (engine.log().contains(fmt::format("Player Selected{}", i)))
                return i;
        return -1;
    }
    bool lockShown(int lock) { return active(fmt::format("LockButton{}", lock + 1)); }
};

TEST_F(CharacterSelectorTest, StartShowsTheSavedCharacter)
{
    for (int saved : {0, 3}) {
        engine.preferences().setInt("SelectedPlayer", saved);
        load(2);
        EXPECT_EQ(button("preButton").interactable, saved > 0);
        EXPECT_TRUE(button("nextButton").interactable);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(active(fmt::format("Character{}", c)), c == saved);
            EXPECT_EQ(active(fmt::format("Character{}Thumb/Hover", c)), c == saved);
            EXPECT_EQ(active(fmt::format("Spec{}", c)), c == saved);
        }
        EXPECT_EQ(browsed(), saved);
        EXPECT_TRUE(active("play"));
    }
}

TEST_F(CharacterSelectorTest, BuyingACharacterNeedsAtLeastItsPrice)
{
    struct Case {
        int lock;
        int offset; // balance = price + offset
        bool bought;
    };
    std::vector<Case> cases;
    for (int lock = 0; lock < 4; ++lock)
        for (int offset : {0, 1, -1})
            cases.push_back({lock, offset, offset >= 0});
    for (const auto& c : cases) {
        engine.preferences().setInt("Coin", characterPrices[c.lock] + c.offset);
        engine.preferences().setInt("SelectedPlayer", 0);
        for (int k = 1; k <= 4; ++k)
            engine.preferences().setInt(fmt::format("Player{}", k), 0);
        load(2);
        for (int i = 0; i <= c.lock; ++i)
            call("playerSelection", 2);
        ASSERT_TRUE(lockShown(c.lock));
        EXPECT_FALSE(active("play"));
        EXPECT_TRUE(press(fmt::format("LockButton{}", c.lock + 1)));
        std::string what = fmt::format("character {} with {} over the price", c.lock + 1, c.offset);
        EXPECT_EQ(engine.preferences().getInt(fmt::format("Player{}", c.lock + 1)), c.bought ? 1 : 0) << what;
        EXPECT_EQ(engine.preferences().getInt("Coin"), c.bought ? c.offset : characterPrices[c.lock] + c.offset)
            << what;
        EXPECT_EQ(engine.preferences().getInt("SelectedPlayer"), c.bought ? c.lock + 1 : 0) << what;
        EXPECT_EQ(active("purchaseSuccessfullyPanel"), c.bought) << what;
        EXPECT_EQ(active("notEnoughtCashPanel"), !c.bought) << what;
        EXPECT_EQ(lockShown(c.lock), !c.bought) << what;
        EXPECT_EQ(active("play"), c.bought) << what;
    }
}

TEST_F(CharacterSelectorTest, BuyingAGunNeedsAtLeastItsPrice)
{
    for (int gun = 0; gun < 7; ++gun)
        for (int offset : {0, 1, -1}) {
            bool bought = offset >= 0;
            engine.preferences().setInt("Coin", gunPrices[gun] + offset);
            for (int g = 1; g <= 7; ++g)
                engine.preferences().setInt(fmt::format("Gun{}", g), 0);
            load(2);
            EXPECT_TRUE(press("GunsTab"));
            EXPECT_TRUE(press(fmt::format("GunBuyBtn{}", gun)));
            std::string what = fmt::format("gun {} with {} over the price", gun, offset);
            EXPECT_EQ(engine.preferences().getInt(fmt::format("Gun{}", gun + 1)), bought ? 1 : 0) << what;
            EXPECT_EQ(engine.preferences().getInt("Coin"), bought ? offset : gunPrices[gun] + offset) << what;
            EXPECT_EQ(active("purchaseSuccessfullyPanel"), bought) << what;
            EXPECT_EQ(active("notEnoughtCashPanel"), !bought) << what;
            EXPECT_EQ(active(fmt::format("GunBuyBtn{}", gun)), !bought) << what;
            EXPECT_FALSE(active(fmt::format("EquipBtn{}", gun + 1))) << what << ": equip waits for the refresh";
        }
}

TEST_F(CharacterSelectorTest, EquipButtonsAppearOnlyAfterTheRefresh)
{
    engine.preferences().setInt("Coin", 100000);
    engine.preferences().setInt("Gun6", 1);
    load(2);
    press("GunsTab");
    EXPECT_FALSE(active("GunBuyBtn5"));
    EXPECT_TRUE(active("EquipBtn6"));
    press("GunBuyBtn2");
    EXPECT_FALSE(active("EquipBtn3"));
    press("purchaseSuccessfullyPanel/OkBtn");
    EXPECT_FALSE(active("purchaseSuccessfullyPanel"));
    EXPECT_TRUE(active("EquipBtn3"));
    EXPECT_FALSE(active("GunBuyBtn2"));
    EXPECT_FALSE(active("EquipBtn0")) << "entry 0 is never touched";
    for (int k : {1, 2, 4, 5, 7})
        EXPECT_FALSE(active(fmt::format("EquipBtn{}", k)));
}

TEST_F(CharacterSelectorTest, WhatIsOwnedIsNeverChargedAgain)
{
    engine.preferences().setInt("Coin", 60000);
    engine.preferences().setInt("Player2", 1);
    engine.preferences().setInt("Gun1", 1);
    load(2);
    call("unLockButtons", 1);
    call("BuyGun", 0);
    EXPECT_EQ(engine.preferences().getInt("Coin"), 60000);
    EXPECT_FALSE(active("purchaseSuccessfullyPanel"));
    EXPECT_EQ(engine.preferences().getInt("SelectedPlayer"), 0);
}

TEST_F(CharacterSelectorTest, IndicesOutsideTheTablesDoNothing)
{
    engine.preferences().setInt("Coin", 100000);
    load(2);
    for (int bad : {-1, 4, 99})
        call("unLockButtons", bad);
    for (int bad : {-1, 7, 99}) {
        call("BuyGun", bad);
        call("GunSelected", bad);
    }
    for (int bad : {-1, 5, 99})
        call("ChrSelected", bad);
    call("playerSelection", 7);
    call("LoadingPanel_On", 42);
    frames(3);
    EXPECT_EQ(engine.preferences().getInt("Coin"), 100000);
    EXPECT_TRUE(active("Character0"));
    EXPECT_EQ(browsed(), 0);
    EXPECT_EQ(engine.scenes().current(), 2);
}

// Whatever the player presses, in whatever order: the balance never goes below
// 0, and it drops by exactly the prices of what became owned.
TEST_F(CharacterSelectorTest, NoPressOrderBreaksTheBalance)
{
    std::mt19937 order(20240501);
    for (int round = 0; round < 20; ++round) {
        int start = std::uniform_int_distribution<int>(0, 120000)(order);
        engine.preferences().setInt("Coin", start);
        engine.preferences().setInt("SelectedPlayer", 0);
        for (int k = 1; k <= 7; ++k) {
            engine.preferences().setInt(fmt::format("Player{}", k), 0);
            engine.preferences().setInt(fmt::format("Gun{}", k), 0);
        }
        load(2);
        for (int step = 0; step < 60; ++step) {
            int kind = std::uniform_int_distribution<int>(0, 6)(order);
            int index = std::uniform_int_distribution<int>(-1, 7)(order);
            switch (kind) {
            case 0:
                call("unLockButtons", index);
                break;
            case 1:
                call("BuyGun", index);
                break;
            case 2:
                call("playerSelection", 2 + (index & 1));
                break;
            case 3:
                call("ChrSelected", index);
                break;
            case 4:
                call("SelectPlayer");
                break;
            case 5:
                call("GunBuyBtnOffAfterPurchase");
                break;
            default:
                call("notEnoughCashPanel_Off");
                break;
            }
            ASSERT_GE(engine.preferences().getInt("Coin"), 0);
        }
        int spent = 0;
        for (int k = 1; k <= 4; ++k)
            spent += engine.preferences().getInt(fmt::format("Player{}", k)) * characterPrices[k - 1];
        for (int g = 1; g <= 7; ++g)
            spent += engine.preferences().getInt(fmt::format("Gun{}", g)) * gunPrices[g - 1];
        EXPECT_EQ(engine.preferences().getInt("Coin"), start - spent) << "round " << round;
        int selected = engine.preferences().getInt("SelectedPlayer");
        EXPECT_TRUE(selected == 0 || engine.preferences().getInt(fmt::format("Player{}", selected)) == 1)
            << "round " << round;
    }
}

TEST_F(CharacterSelectorTest, BrowsingStopsAtTheFirstAndLastCharacter)
{
    engine.preferences().setInt("Player3", 1);
    load(2);
    struct Step {
        int choice;
        int browsed;
        bool previous, next;
        int lockShown; // -1: none
        bool play;
    };
    const Step steps[] = {
        {2, 1, true, true, 0, false},  {2, 2, true, true, 1, false},  {2, 3, true, true, -1, true},
        {2, 4, true, false, 3, false}, {2, 4, true, false, 3, false}, {3, 3, true, true, -1, true},
        {3, 2, true, true, 1, false},  {3, 1, true, true, 0, false},  {3, 0, false, true, -1, true},
        {3, 0, false, true, -1, true},
    };
    for (const auto& s : steps) {
        call("playerSelection", s.choice);
        EXPECT_EQ(browsed(), s.browsed);
        EXPECT_EQ(button("preButton").interactable, s.previous) << s.browsed;
        EXPECT_EQ(button("nextButton").interactable, s.next) << s.browsed;
        for (int lock = 0; lock < 4; ++lock)
            EXPECT_EQ(lockShown(lock), lock == s.lockShown) << s.browsed;
        EXPECT_EQ(active("play"), s.play) << s.browsed;
    }
}

// The price on the lock button, the model, its name panel and the camera all
// follow the arrows together.
TEST_F(CharacterSelectorTest, BrowsingShowsTheModelNameAndPriceOfOneCharacter)
{
    engine.preferences().setInt("SelectedPlayer", 1);
    load(2);
    CamLerp& rail = component<CamLerp>("Camera");
    for (int choice : {2, 2, 2, 3, 3, 3, 3}) {
        call("playerSelection", choice);
        int shown = browsed();
        SCOPED_TRACE(fmt::format("browsed {}", shown));
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(active(fmt::format("Character{}", c)), c == shown);
            EXPECT_EQ(active(fmt::format("Spec{}", c)), c == shown);
            EXPECT_EQ(active(fmt::format("Character{}Thumb/Hover", c)), c == shown);
        }
        for (int lock = 0; lock < 4; ++lock)
            EXPECT_EQ(lockShown(lock), lock == shown - 1);
        EXPECT_EQ(rail.parent.get(), &object(fmt::format("CamPosition{}", shown)));
    }
}

TEST_F(CharacterSelectorTest, BrowsingRestartsTheCameraGlide)
{
    load(2);
    CamLerp& rail = component<CamLerp>("Camera");
    for (int choice : {2, 3}) {
        // Set away from 0 before each step, so that each direction has to do its own reset.
        rail.t = 0.7f;
        call("playerSelection", choice);
        EXPECT_FLOAT_EQ(rail.t, 0.0f) << choice;
    }
}

TEST_F(CharacterSelectorTest, SelectPlayerStoresOnlyOwnedCharacters)
{
    struct Case {
        int chosen;
        bool owned;
        int stored;
    };
    const Case cases[] = {{0, false, 0}, {1, false, 2}, {1, true, 1}, {3, false, 2}, {4, true, 4}};
    for (const auto& c : cases) {
        engine.preferences().setInt("SelectedPlayer", 2);
        engine.preferences().setInt("Player2", 1);
        for (int k : {1, 3, 4})
            engine.preferences().setInt(fmt::format("Player{}", k), c.owned ? 1 : 0);
        load(2);
        call("ChrSelected", c.chosen);
        const bool choosable = c.chosen == 0 || c.owned;
        EXPECT_EQ(active("SelectBtn"), choosable) << "the choice is offered only for an owned character";
        call("SelectPlayer");
        EXPECT_EQ(engine.preferences().getInt("SelectedPlayer"), c.stored) << c.chosen;
        EXPECT_TRUE(engine.log().contains(fmt::format("Player Selected{}", c.chosen)));
    }
}

TEST_F(CharacterSelectorTest, ChoosingACharacterShowsItAndRetargetsTheCamera)
{
    engine.preferences().setInt("Player4", 1);
    load(2);
    CamLerp& rail = component<CamLerp>("Camera");
    rail.t = 3.0f;
    EXPECT_TRUE(press("Character4Thumb"));
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(active(fmt::format("Character{}", c)), c == 4);
        EXPECT_EQ(active(fmt::format("Character{}Thumb/Hover", c)), c == 4);
        EXPECT_EQ(active(fmt::format("Spec{}", c)), c == 4);
    }
    EXPECT_EQ(rail.parent.get(), &object("CamPosition4"));
    EXPECT_FLOAT_EQ(rail.t, 0.0f);
    EXPECT_TRUE(active("play"));
    EXPECT_TRUE(button("preButton").interactable) << "browsing back from the one chosen";
    EXPECT_FALSE(button("nextButton").interactable) << "nothing beyond the last";
    EXPECT_FALSE(lockShown(3));
    press("Character2Thumb");
    EXPECT_TRUE(lockShown(1));
    EXPECT_FALSE(active("play"));
}

TEST_F(CharacterSelectorTest, ChoosingAGunShowsItOnEveryCharacter)
{
    // The gun models sit in each character's right fist.
    auto gunInHand = [&](int c, int g) -> SceneObject& {
        const std::string name = fmt::format("Gun{}", g);
        for (RenderShape* part : object(fmt::format("Character{}", c)).getAllInChildren<RenderShape>(true))
            if (SceneObject* gun = part->object().parent(); gun && gun->name() == name) {
                const SceneObject* hands = gun->parent();
                if (hands->name() == "Hands" && hands->parent()->name() == "RightGrip")
                    return *gun;
            }
        throw std::runtime_error(fmt::format("no {} in the hands of character {}", name, c));
    };
    load(2);
    for (int chosen : {3, 0, 6}) {
        call("GunSelected", chosen);
        for (int c = 0; c < 5; ++c) {
            for (int g = 0; g < 7; ++g)
                EXPECT_EQ(gunInHand(c, g).activeSelf(), g == chosen);
            EXPECT_EQ(component<Animator>(fmt::format("Character{}", c)).getBool("RifleIdle"), chosen > 0);
        }
        object("GunsPanel").setActive(true);
        for (int g = 0; g < 7; ++g)
            EXPECT_EQ(active(fmt::format("Gun{}Thumb/Hover", g)), g == chosen);
    }
}

TEST_F(CharacterSelectorTest, PlayLoadsTheIntroInTheBackgroundAndBackLoadsTheMenu)
{
    load(2);
    EXPECT_TRUE(press("play"));
    EXPECT_EQ(engine.scenes().current(), 2);
    frames(3);
    EXPECT_EQ(engine.scenes().current(), 4);

    load(2);
    EXPECT_TRUE(press("Back"));
    frames(1);
    EXPECT_EQ(engine.scenes().current(), 1);
}

TEST_F(CharacterSelectorTest, PurchasePanelsOpenAndClose)
{
    load(2);
    const std::pair<const char*, const char*> panels[] = {{"purchaseSuccessfullyPanel_On", "purchaseSuccessfullyPanel"},
                                                          {"notEnoughCashPanel_On", "notEnoughtCashPanel"}};
    for (auto [operation, panel] : panels) {
        call(operation);
        EXPECT_TRUE(active(panel));
        EXPECT_TRUE(press((std::string(panel) + "/OkBtn")));
        EXPECT_FALSE(active(panel));
    }
}

TEST_F(CharacterSelectorTest, SavedCharacterWearsItsOutfit)
{
    for (int saved : {0, 2, 4, 5}) {
        engine.preferences().setInt("SelectedPlayer", saved);
        load(2);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(object(fmt::format("Character{}/Outfit", c)).activeSelf(), c == saved) << saved;
    }
}

TEST_F(CharacterSelectorTest, StoreTabsShowOneAtATime)
{
    load(2);
    const std::pair<const char*, const char*> tabs[] = {
        {"GunsTab", "GunsPanel"}, {"CoinsTab", "CoinsPanel"}, {"CharactersTab", "CharactersPanel"}};
    for (auto [tab, shown] : tabs) {
        EXPECT_TRUE(press(tab));
        for (const char* panel : {"GunsPanel", "CoinsPanel", "CharactersPanel"})
            EXPECT_EQ(active(panel), std::string(panel) == shown) << tab;
    }
}

TEST_F(CharacterSelectorTest, MenuCharacterChoiceAlwaysPicksTheFirstCharacter)
{
    engine.preferences().setInt("Player3", 1);
    engine.preferences().setInt("SelectedPlayer", 3);
    load(1);
    auto& unlocker = engine.world().create("Unlocker").add<CharacterUnlocker>();
    frames(1);
    unlocker.SelectPlayer();
    EXPECT_EQ(engine.preferences().getInt("SelectedPlayer"), 0);
    EXPECT_TRUE(engine.log().contains("Player Selected0"));
}

} // namespace
} // namespace dt::test

namespace dt::test {
namespace {

TEST_F(CharacterSelectorTest, TheShopShowsTheBalanceAndWhatAPurchaseLeaves)
{
    engine.preferences().setInt("Coin", 12345);
    load(2);
    EXPECT_EQ(component<Text>("CoinDisplay/Balance").text, "12345");
    call("BuyGun", 0);
    frames(1);
    EXPECT_EQ(component<Text>("CoinDisplay/Balance").text, std::to_string(12345 - gunPrices[0]));
}

} // namespace
} // namespace dt::test
