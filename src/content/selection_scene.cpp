#include "content/animator_kit.h"
#include "content/gun_models.h"
#include "content/menu_scenes.h"
#include "content/shapes.h"
#include "game/vocabulary.h"

#include "content/people_content.h"
#include "content/reward_badges.h"
#include "content/ui_kit.h"
#include "menu/cam_lerp.h"
#include "menu/character_selector.h"
#include "menu/character_skin_unlocking.h"
#include "menu/coin_balance.h"
#include "menu/free_coins_offer.h"
#include "menu/shop_panel_control.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_shape.h"
#include "platform/skeleton/skeleton_poser.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/gun_changer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace dt {

namespace {

using ui::hidden;
using ui::on;

constexpr int characterCount = GunChanger::characterCount;
constexpr int gunCount = static_cast<int>(std::size(CharacterSelector::gunPrices));
constexpr float characterSpacing = 3.0f;
const glm::vec4 hoverColour{1.0f, 0.85f, 0.2f, 0.9f};
const glm::vec4 equippedColour{0.3f, 0.85f, 0.35f, 1.0f};

struct Character {
    const char* name;
    const char* about;
};

// The row number is also the number given to playerOutfit and the index the saved SelectedPlayer
// value is used as, so reordering rows would put names on the wrong bodies.
const std::array<Character, characterCount> characters{{
    {"Jay", "Street kid. Fast on his feet, knows every alley."},
    {"Rico", "Getaway driver. Never misses a green light."},
    {"Mara", "Ex-cop. Steady aim, short temper."},
    {"Vince", "Dock boss. Hits hard, takes hits harder."},
    {"Big Tony", "Runs Downtown. Everybody owes him."},
}};

struct Gun {
    const char* name;
    GunModel model;
    // Held as in play: where the fist goes from the shoulder (along the aim,
    // inward, up).
    float reach, inward, rise;
};

const std::array<Gun, gunCount> guns{{
    {"Pistol", GunModel::Pistol, 0.52f, 0.14f, 0.0f},
    {"Uzi", GunModel::Uzi, 0.48f, 0.14f, 0.0f},
    {"Shotgun", GunModel::Shotgun, 0.32f, 0.1f, -0.04f},
    {"Rifle", GunModel::Rifle, 0.32f, 0.1f, -0.04f},
    {"Sniper", GunModel::Sniper, 0.32f, 0.1f, -0.04f},
    {"Minigun", GunModel::Minigun, 0.3f, 0.05f, -0.2f},
    {"Rocket Launcher", GunModel::RocketLauncher, 0.22f, 0.06f, 0.03f},
}};

// Where each preview character aims the chosen gun, in his own frame: ahead
// and off to his right, so the gun shows along its length from the front.
constexpr glm::vec3 previewAimPoint{2.5f, 1.5f, 4.0f};

// Idle, or aiming the chosen gun once "RifleIdle" is set.
std::shared_ptr<const AnimatorController> previewController()
{
    AnimationState idle = anim::state("Idle", 2.0f, true, {anim::when("RifleIdle", {anim::is(param::RifleIdle)})});
    AnimationState rifle = anim::state("RifleIdle", 2.0f, true, {anim::when("Idle", {anim::isNot(param::RifleIdle)})});
    return anim::shared({{param::RifleIdle, ParameterType::Bool}},
                        {anim::baseLayer({std::move(idle), std::move(rifle)})});
}

void buildShowroom(World& world)
{
    SceneObject& room = world.create("Showroom");
    auto& light = room.add<RenderEnvironment>();
    light.skyHorizon = {0.3f, 0.3f, 0.35f};
    light.skyZenith = {0.1f, 0.1f, 0.14f};
    auto& floor = shape("Floor", room, ShapeKind::Plane, {40, 0, 20}, {6, 0, 0}, {0.3f, 0.3f, 0.32f, 1});
    floor.pattern = SurfacePattern::Checker;
    floor.patternColour = {0.22f, 0.22f, 0.25f, 1};
    floor.patternScale = 1.5f;
    // Walled in on three sides, so no screen shape, however wide, looks past
    // the room's end into the void from any pedestal's view.
    shape("BackWall", room, ShapeKind::Box, {40, 8, 0.5f}, {6, 4, 5}, {0.4f, 0.2f, 0.18f, 1}).pattern =
        SurfacePattern::Stripes;
    for (float x : {-9.0f, 21.0f})
        shape(x < 0 ? "LeftWall" : "RightWall", room, ShapeKind::Box, {0.5f, 8, 20}, {x, 4, -5},
              {0.75f, 0.72f, 0.72f, 1});
}

// Five characters on pedestals along x, each holding the seven shop guns
// (hidden until one is chosen) and an outfit shown for the saved character.
void buildCharacters(CharacterSelector& shop, GunChanger& changer)
{
    World& world = shop.world();
    SceneObject& models = world.create("CharacterModels");
    shop.CharacterModels = models;
    auto& skins = models.add<CharacterSkinUnlocking>();
    const std::array<std::vector<Ref<SceneObject>>*, characterCount> gunSets{
        &changer.Character1Guns, &changer.Character2Guns, &changer.Character3Guns, &changer.Character4Guns,
        &changer.Character5Guns};
    const std::array<Ref<Animator>*, characterCount> animators{&changer.Character1Animator, &changer.Character2Animator,
                                                               &changer.Character3Animator, &changer.Character4Animator,
                                                               &changer.Character5Animator};
    const std::array<std::vector<Ref<SceneObject>>*, characterCount> outfits{
        &skins.Player1Meshs, &skins.Player2Meshs, &skins.Player3Meshs, &skins.Player4Meshs, &skins.Player5Meshs};
    auto controller = previewController();
    for (int c = 0; c < characterCount; ++c) {
        auto i = static_cast<std::size_t>(c);
        float x = characterSpacing * static_cast<float>(c);
        shape(fmt::format("Pedestal{}", c), models, ShapeKind::Cylinder, {1.6f, 0.3f, 1.6f}, {x, 0.15f, 0},
              {0.55f, 0.55f, 0.6f, 1});
        SceneObject& model = hidden(world.create(fmt::format("Character{}", c), &models));
        model.transform().setLocalPosition({x, 0.3f, 0});
        model.transform().setLocalEulerAngles({0, 180, 0});
        *animators[i] = model.add<Animator>(controller);
        Humanoid figure = buildHumanoid(model, {playerOutfit(c), PersonMotions::Preview, *animators[i]});
        // The saved character stands in a ring of light.
        SceneObject& outfit = hidden(world.create("Outfit", &model));
        shape("Ring", outfit, ShapeKind::Cylinder, {1.3f, 0.02f, 1.3f}, {0, 0.01f, 0}, hoverColour).castShadow = false;
        outfits[i]->emplace_back(outfit);
        SceneObject& hands = world.create("Hands", figure.rightGrip);
        // Whatever gun is shown, pistol included, is shown aimed.
        figure.poser->aim.whileParameter.clear();
        figure.poser->aim.aimPoint = world.create("AimPoint", &model);
        figure.poser->aim.aimPoint->transform().setLocalPosition(previewAimPoint);
        for (int g = 0; g < gunCount; ++g) {
            const Gun& kind = guns[static_cast<std::size_t>(g)];
            SceneObject& gun = hidden(world.create(fmt::format("Gun{}", g), &hands));
            const GunFrame frame = buildGunModel(gun, kind.model);
            gunSets[i]->emplace_back(gun);
            figure.poser->aim.guns.push_back({gun, kind.reach, kind.inward, kind.rise, frame.foreGrip});
        }
        shop.CharactersList.emplace_back(model);
    }
}

// One camera pose per character, and the camera gliding between them; it
// starts on the saved character.
void buildCamera(CharacterSelector& shop)
{
    World& world = shop.world();
    SceneObject& positions = world.create("CamPositions");
    for (int c = 0; c < characterCount; ++c) {
        SceneObject& pose = world.create(fmt::format("CamPosition{}", c), &positions);
        float x = characterSpacing * static_cast<float>(c);
        pose.transform().setPosition({x + 0.8f, 1.7f, -4.0f});
        pose.transform().lookAt({x, 1.2f, 0});
        shop.CamPositions.emplace_back(pose);
    }
    int saved = std::clamp(world.engine().preferences().getInt(key::SelectedPlayer), 0, characterCount - 1);
    SceneObject& start = *shop.CamPositions[static_cast<std::size_t>(saved)];
    SceneObject& camera = world.create("Camera");
    camera.transform().setPose(start.transform().pose());
    camera.add<Camera>().isMain = true;
    auto& rail = camera.add<CamLerp>();
    rail.parent = start;
    shop.Camera = rail;
}

void buildCharacterTab(CharacterSelector& shop, ShopPanelControl& tabs, SceneObject& store)
{
    SceneObject& tab = ui::rect("CharactersPanel", store, {0, 0}, {1280, 720});
    tabs.CharactersPanel = tab;
    for (int c = 0; c < characterCount; ++c) {
        auto i = static_cast<std::size_t>(c);
        float y = 180.0f - 95.0f * static_cast<float>(c);
        Button& thumb = ui::button(fmt::format("Character{}Thumb", c), tab, {-520, y}, characters[i].name,
                                   on(shop, "ChrSelected", c), {200, 80});
        shop.ChrsHover.emplace_back(
            hidden(ui::image("Hover", thumb.object(), {0, -36}, {200, 8}, hoverColour).object()));
        SceneObject& spec = hidden(ui::panel(fmt::format("Spec{}", c), tab, {460, 120}, {320, 200}));
        ui::text("Name", spec, {0, 60}, {300, 50}, characters[i].name, 34);
        ui::text("About", spec, {0, -20}, {300, 100}, characters[i].about, 20);
        shop.Specifications.emplace_back(spec);
    }
    auto& skins = *shop.CharacterModels->get<CharacterSkinUnlocking>();
    for (int lock = 0; lock < static_cast<int>(std::size(CharacterSelector::characterPrices)); ++lock) {
        int price = CharacterSelector::characterPrices[lock];
        Button& unlock = ui::button(fmt::format("LockButton{}", lock + 1), tab, {0, -200},
                                    fmt::format("Unlock {}", price), on(shop, "unLockButtons", lock), {300, 80});
        // A character bought is the chosen one at once.
        unlock.onClick.push_back(on(skins, "ShowChosen"));
        shop.lockButtons.emplace_back(hidden(unlock.object()));
    }
    // Under the character's card.
    Button& choose = ui::button("SelectBtn", tab, {460, -60}, "Choose", on(shop, "SelectPlayer"), {220, 64});
    choose.onClick.push_back(on(skins, "ShowChosen"));
    shop.chooseButton = choose.object();
    Image& chosen = ui::image("Chosen", choose.object(), {0, 0}, {220, 64}, equippedColour);
    ui::text("Label", chosen.object(), {0, 0}, {220, 64}, "Chosen", 26).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    shop.chosenMark = hidden(chosen.object());
    // The arrows browse the crew; the other tabs keep the chosen character in view.
    shop.preButton = ui::button("preButton", tab, {-200, -300}, "<", on(shop, "playerSelection", 3), {120, 72});
    shop.nextButton = ui::button("nextButton", tab, {200, -300}, ">", on(shop, "playerSelection", 2), {120, 72});
}

void buildGunTab(CharacterSelector& shop, ShopPanelControl& tabs, SceneObject& store)
{
    SceneObject& tab = hidden(ui::rect("GunsPanel", store, {0, 0}, {1280, 720}));
    tabs.GunsPanel = tab;
    // Entry k + 1 equips gun k; entry 0 only keeps that numbering.
    shop.EquipBtns.emplace_back(hidden(ui::rect("EquipBtn0", tab, {0, 0}, {0, 0})));
    // Seven rows between the tab row and the buttons along the bottom edge.
    for (int g = 0; g < gunCount; ++g) {
        auto i = static_cast<std::size_t>(g);
        float y = 215.0f - 68.0f * static_cast<float>(g);
        Button& thumb = ui::button(fmt::format("Gun{}Thumb", g), tab, {-500, y}, guns[i].name,
                                   on(shop, "GunSelected", g), {240, 64});
        shop.GunsHover.emplace_back(
            hidden(ui::image("Hover", thumb.object(), {0, -30}, {240, 6}, hoverColour).object()));
        shop.GunBuyBtns.emplace_back(ui::button(fmt::format("GunBuyBtn{}", g), tab, {-260, y},
                                                fmt::format("Buy {}", CharacterSelector::gunPrices[g]),
                                                on(shop, "BuyGun", g), {200, 64})
                                         .object());
        Button& equip = ui::button(fmt::format("EquipBtn{}", g + 1), tab, {-260, y}, "Equip",
                                   on(shop, "GunSelected", g), {200, 64});
        shop.EquipBtns.emplace_back(hidden(equip.object()));
        Image& mark = ui::image("Equipped", equip.object(), {0, 0}, {200, 64}, equippedColour);
        ui::text("Label", mark.object(), {0, 0}, {200, 64}, "Equipped", 26).colour = {0.1f, 0.1f, 0.1f, 1.0f};
        shop.EquippedMarks.emplace_back(hidden(mark.object()));
    }
}

// What coins buy lies in the other tabs; here is how to get more of them.
void buildCoinsTab(ShopPanelControl& tabs, SceneObject& store)
{
    SceneObject& coins = hidden(ui::panel("CoinsPanel", store, {0, 20}, {820, 420}));
    tabs.CoinsPanel = coins;
    ui::text("Heading", coins, {0, 165}, {760, 60}, "Get coins", 40);
    SceneObject& video = ui::panel("VideoOffer", coins, {0, 55}, {760, 120});
    video.get<Image>()->colour = {0.16f, 0.17f, 0.22f, 1};
    coinBadge(video, {-320, 0}, 80);
    ui::text("Offer", video, {-60, 0}, {420, 100}, "Watch a short video: 1000 coins", 28);
    auto& offer = video.add<FreeCoinsOffer>();
    ui::button("WatchBtn", video, {270, 0}, "Watch", on(offer, "WatchForCoins"), {180, 72});
    const char* ways[] = {"A mission won pays 3800 to 4000 coins, a lost one 300 to 400.",
                          "The daily reward in the main menu pays up to 20000 coins a day.",
                          "Coins and cash lie in the streets: +10 and +20."};
    for (int i = 0; i < 3; ++i)
        ui::text(fmt::format("Way{}", i), coins, {0, -60.0f - 50.0f * static_cast<float>(i)}, {760, 44}, ways[i], 24);
}

void buildStore(CharacterSelector& shop, SceneObject& canvas)
{
    SceneObject& store = ui::rect("StorePanel", canvas, {0, 0}, {1280, 720});
    auto& tabs = store.add<ShopPanelControl>();
    buildCharacterTab(shop, tabs, store);
    buildGunTab(shop, tabs, store);
    buildCoinsTab(tabs, store);

    ui::button("CharactersTab", store, {-220, 310}, "Crew", on(tabs, "CharacterBtn"), {200, 60});
    Button& gunsTab = ui::button("GunsTab", store, {0, 310}, "Guns", on(tabs, "GunBtn"), {200, 60});
    gunsTab.onClick.push_back(on(shop, "GunBuyBtnOffAfterPurchase"));
    // The guns are tried on the character who will carry them.
    gunsTab.onClick.push_back(on(shop, "ShowChosenCharacter"));
    ui::button("CoinsTab", store, {220, 310}, "Coins", on(tabs, "CoinBtn"), {200, 60})
        .onClick.push_back(on(shop, "ShowChosenCharacter"));
}

void buildNavigation(CharacterSelector& shop, CharacterSkinUnlocking& skins, SceneObject& canvas)
{
    Button& play = ui::button("play", canvas, {480, -300}, "Play", on(shop, "SelectPlayer"), {260, 80});
    play.onClick.push_back(on(skins, "ShowChosen"));
    play.onClick.push_back(on(shop, "playerSelection", 0));
    shop.play = play.object();
    ui::button("Back", canvas, {-500, -300}, "Back", on(shop, "playerSelection", 1), {200, 72});

    // Between the tab row and the character's card, with a gap to each.
    SceneObject& coins = ui::panel("CoinDisplay", canvas, {520, 250}, {220, 48});
    coinBadge(coins, {-80, 0}, 36).setName("CoinIcon");
    coins.add<CoinBalance>().balance = ui::text("Balance", coins, {25, 0}, {150, 44}, "0", 28);

    SceneObject& success = hidden(ui::panel("purchaseSuccessfullyPanel", canvas, {0, 0}, {560, 300}));
    ui::text("Message", success, {0, 50}, {520, 80}, "Purchase complete!", 40);
    Button& ok = ui::button("OkBtn", success, {0, -80}, "OK", on(shop, "purchaseSuccessfullyPanel_Off"), {200, 64});
    ok.onClick.push_back(on(shop, "GunBuyBtnOffAfterPurchase"));
    ui::closeButton(success, {230, 100}, on(shop, "purchaseSuccessfullyPanel_Off"))
        .onClick.push_back(on(shop, "GunBuyBtnOffAfterPurchase"));
    shop.purchaseSuccessfullyPanel = success;

    SceneObject& poor = hidden(ui::panel("notEnoughtCashPanel", canvas, {0, 0}, {560, 300}));
    ui::text("Message", poor, {0, 50}, {520, 80}, "Not enough coins.", 40);
    ui::button("OkBtn", poor, {0, -80}, "OK", on(shop, "notEnoughCashPanel_Off"), {200, 64});
    ui::closeButton(poor, {230, 100}, on(shop, "notEnoughCashPanel_Off"));
    shop.notEnoughtCashPanel = poor;
}

} // namespace

void buildSelectionScene(World& world)
{
    auto& shop = world.create("CharacterSelector").add<CharacterSelector>();
    auto& changer = world.create("GunChanger").add<GunChanger>();
    buildShowroom(world);
    buildCharacters(shop, changer);
    buildCamera(shop);
    SceneObject& canvas = ui::canvas(world, "ShopCanvas");
    buildStore(shop, canvas);
    buildNavigation(shop, *shop.CharacterModels->get<CharacterSkinUnlocking>(), canvas);
}

} // namespace dt
