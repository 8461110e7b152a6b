#include "content/kit_scene.h"
#include "content/menu_scenes.h"
#include "content/shapes.h"

#include "content/people_content.h"
#include "content/reward_badges.h"
#include "content/sounds.h"
#include "content/ui_kit.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "menu/chosen_option.h"
#include "menu/daily_reward_script.h"
#include "menu/menu_manager.h"
#include "menu/picture_by_name.h"
#include "menu/reward_timer_check.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_shape.h"
#include "platform/template.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/colour_gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <array>

namespace dt {

namespace {

using ui::hidden;
using ui::on;

constexpr float rewardWaitMs = 24.0f * 60 * 60 * 1000;
const glm::vec4 tickColour{0.3f, 0.85f, 0.35f, 1.0f};
const glm::vec4 lockColour{0.1f, 0.1f, 0.12f, 0.8f};
const glm::vec4 todayColour{1.0f, 0.8f, 0.2f, 1.0f};
// Below the back key and the coin balance that sit along the top edge.
constexpr glm::vec2 fullPanelClose{590, 250};

// A check mark in the button's corner, shown while its option is the chosen one.
ChosenOption::Option chosenOption(Button& button, glm::vec2 corner, int value)
{
    // White, so it shows on the chosen colour.
    SceneObject& check = ui::image("Check", button.object(), corner, {30, 30}, {1, 1, 1, 1}).object();
    check.get<Image>()->sprite = "Circle";
    return {*button.object().get<Image>(), check, value};
}

Button& alsoCalls(Button& button, Binding binding)
{
    // Appended behind the handler the button was made with, which stays in place. Returning the
    // same button lets calls be nested or chained.
    button.onClick.push_back(std::move(binding));
    return button;
}

// Only for looks: a car at the kerb, drawn from shapes (no physics, no
// engine sound), so it reads as a car and not as a red crate.
void buildParkedCar(SceneObject& environment)
{
    const glm::vec4 paint{0.75f, 0.12f, 0.1f, 1};
    const glm::vec4 glass{0.12f, 0.14f, 0.2f, 1};
    const glm::vec4 tyre{0.06f, 0.06f, 0.06f, 1};
    SceneObject& car = child("ParkedCar", environment, {3, 0, 2});
    shape("Body", car, ShapeKind::Box, {2, 0.7f, 4.4f}, {0, 0.3f, 0}, paint, {0, 0.35f, 0});
    shape("Cabin", car, ShapeKind::Box, {1.8f, 0.6f, 2.2f}, {0, 1.0f, -0.3f}, paint, {0, 0.3f, 0});
    shape("Windows", car, ShapeKind::Box, {1.82f, 0.4f, 1.9f}, {0, 1.1f, -0.3f}, glass, {0, 0.2f, 0});
    shape("Windscreen", car, ShapeKind::Box, {1.6f, 0.45f, 0.05f}, {0, 1.05f, 0.81f}, glass, {0, 0.22f, 0});
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f}) {
            auto& wheel = shape(fmt::format("Wheel{}{}", side < 0 ? 'L' : 'R', end < 0 ? 'B' : 'F'), car,
                                ShapeKind::Cylinder, {0.7f, 0.3f, 0.7f}, {side * 0.95f, 0.35f, end * 1.4f}, tyre);
            wheel.object().transform().setLocalRotation(fromEulerDegrees({0, 0, 90}));
        }
}

// A street corner at dusk behind the menu, seen from a fixed camera.
void buildBackdrop(MenuManager& menu)
{
    World& world = menu.world();
    SceneObject& environment = world.create("Environment");
    auto& sky = environment.add<RenderEnvironment>();
    sky.skyZenith = {0.16f, 0.12f, 0.32f};
    sky.skyHorizon = {0.95f, 0.55f, 0.35f};
    sky.lightDirection = {-0.6f, -0.35f, 0.7f};
    sky.lightColour = {1.0f, 0.78f, 0.6f};

    SceneObject& camera = world.create("MenuCamera", &environment);
    camera.transform().setLocalPosition({0, 2.2f, -9});
    camera.transform().lookAt({0, 2.5f, 10});
    camera.add<Camera>().isMain = true;

    // Far wider than any screen looks, so its end never shows at the sides.
    auto& ground = shape("Street", environment, ShapeKind::Plane, {600, 0, 600}, {0, 0, 0}, {0.22f, 0.22f, 0.24f, 1});
    ground.pattern = SurfacePattern::RoadMarkings;
    ground.patternColour = {0.9f, 0.85f, 0.5f, 1};
    ground.patternScale = 4;
    const std::array<glm::vec3, 5> towers{{{-14, 0, 14}, {-6, 0, 20}, {4, 0, 18}, {12, 0, 12}, {20, 0, 22}}};
    for (std::size_t i = 0; i < towers.size(); ++i) {
        float height = 12.0f + 7.0f * static_cast<float>(i % 3);
        auto& tower = shape(fmt::format("Tower{}", i), environment, ShapeKind::Box, {7, height, 7}, towers[i],
                            {0.35f + 0.05f * static_cast<float>(i), 0.33f, 0.4f, 1}, {0, height / 2, 0});
        tower.pattern = SurfacePattern::Windows;
        tower.patternColour = {1.0f, 0.85f, 0.45f, 1};
        tower.patternScale = 2.5f;
    }
    // A row of blocks down each side closes the street, so a wide screen sees
    // buildings to its edges rather than the sky beside them.
    for (int side : {-1, 1})
        for (int i = 0; i < 6; ++i) {
            const float height = 11.0f + 5.0f * static_cast<float>((i + (side > 0 ? 1 : 0)) % 3);
            const glm::vec3 at{static_cast<float>(side) * 23.0f, 0, -4.0f + 7.0f * static_cast<float>(i)};
            auto& block = shape(fmt::format("SideBlock{}{}", side < 0 ? 'L' : 'R', i), environment, ShapeKind::Box,
                                {7, height, 7}, at, {0.3f + 0.04f * static_cast<float>(i % 3), 0.28f, 0.36f, 1},
                                {0, height / 2, 0});
            block.pattern = SurfacePattern::Windows;
            block.patternColour = {1.0f, 0.85f, 0.45f, 1};
            block.patternScale = 2.5f;
        }
    buildParkedCar(environment);
    shape("StreetLamp", environment, ShapeKind::Cylinder, {0.2f, 5, 0.2f}, {-3.5f, 0, 3}, {0.2f, 0.2f, 0.2f, 1},
          {0, 2.5f, 0});
    // Shown by the menu when it starts.
    environment.setActive(false);
    menu.Environment = environment;
}

void buildAudio(MenuManager& menu, SceneObject& root)
{
    auto& music = soundSource("MenuMusic", root, "MenuTheme", 96.0f, true);
    // The music stays out of SoundSfx, so what the menu does to that list does not touch this
    // volume.
    music.setVolume(0.2f);
    menu.SoundSfx.emplace_back(soundSource("ButtonSfx", root, "ButtonClick", 0.2f));
}

void buildCoinDisplay(MenuManager& menu, SceneObject& canvas)
{
    SceneObject& display = ui::panel("CoinDisplay", canvas, {500, 320}, {240, 60});
    // Renamed because the same badge helper is used for the calendar's pictures too.
    coinBadge(display, {-85, 0}, 44).setName("CoinIcon");
    menu.CoinScore = ui::text("CoinScore", display, {25, 0}, {170, 50}, "0", 30);
}

// One shop (the selection scene) holds the crew, the guns and the coin offers,
// so the main panel leads there once and has no panels of its own for them.
void buildMainPanel(MenuManager& menu, SceneObject& canvas)
{
    SceneObject& panel = ui::rect("MainMenuPanel", canvas, {0, 0}, {1280, 720});
    menu.MainMenuPanel = panel;
    auto& title = ui::text("Title", panel, {0, 200}, {800, 110}, "DOWNTOWN", 92).object().add<ColourGradient>();
    title.from = {1.0f, 0.9f, 0.45f, 1};
    title.to = {0.95f, 0.45f, 0.2f, 1};
    auto& play = ui::button("PlayGameBtn", panel, {0, 80}, "Play", on(menu, "StartButton"), {320, 84});
    play.object().add<ColourGradient>().to = {0.75f, 0.75f, 0.8f, 1};
    ui::button("ShopBtn", panel, {-300, -30}, "Shop", on(menu, "PlayButton"));
    addKitSceneEntry(panel, {0, -30});
    ui::button("DailyRewardBtn", panel, {300, -30}, "Daily Reward", on(menu, "DailyRewardScreenShow"));
    ui::button("SettingsBtn", panel, {-150, -130}, "Settings", on(menu, "SettingBtnClick"));
    ui::button("FreeCoinsBtn", panel, {150, -130}, "Free Coins", on(menu, "RewardPanel"));
    ui::button("RateUsBtn", panel, {-390, -270}, "Rate Us", on(menu, "RateUS"), {220, 60});
    ui::button("MoreGamesBtn", panel, {-130, -270}, "More Games", on(menu, "MoreGameBtn"), {220, 60});
    ui::button("PrivacyBtn", panel, {130, -270}, "Privacy", on(menu, "PrivacyPolicy"), {220, 60});
    ui::button("ExitBtn", panel, {390, -270}, "Quit", on(menu, "ExitPanel_On"), {220, 60});
    // Just above the three page buttons, what became of the page asked for.
    SceneObject& notice = hidden(ui::panel("LinkNotice", panel, {0, -200}, {1100, 60}));
    menu.LinkNotice = notice;
    menu.LinkNoticeText = ui::text("Line", notice, {0, 0}, {1080, 56}, "", 22);
}

void buildModePanel(MenuManager& menu, SceneObject& canvas)
{
    SceneObject& panel = hidden(ui::screenPanel("ModeSelectionPanel", canvas));
    menu.ModeSelectionPanel = panel;
    ui::text("Heading", panel, {0, 250}, {800, 80}, "Choose your game", 52);
    Button& openWorld =
        ui::button("OpenWorldBtn", panel, {-250, 40}, "Open World", on(menu, "OnclickOpenWorldMode"), {380, 220});
    alsoCalls(openWorld, on(menu, "Mode1Selected"));
    Button& mission =
        ui::button("MissionBtn", panel, {250, 40}, "Missions", on(menu, "OnclickMissionMode"), {380, 220});
    // Choosing missions stores the mode here; the highlight alone does not.
    alsoCalls(mission, on(menu, "Mode2Selected"));
    auto& chosenMode = panel.add<ChosenOption>();
    chosenMode.key = key::Mode;
    chosenMode.options = {chosenOption(openWorld, {160, 80}, mode::openWorld),
                          chosenOption(mission, {160, 80}, mode::mission)};
    menu.OpenWorldBtn = openWorld.object();
    menu.MissionBtn = mission.object();
    // Play goes on by the chosen mode: the mission list, or the shop before the open world.
    menu.PlayBtn = ui::button("PlayBtn", panel, {250, -170}, "Play", on(menu, "MissionSelectBtn"), {300, 80}).object();
    ui::button("ModeBackBtn", panel, {-250, -170}, "Back", on(menu, "ModeSelectionBackClick"), {240, 72});
    ui::closeButton(panel, fullPanelClose, on(menu, "ModeSelectionBackClick"));
}

void buildLevelPanel(MenuManager& menu, SceneObject& canvas)
{
    SceneObject& panel = hidden(ui::screenPanel("LevelSelectionPanel", canvas));
    menu.LevelSelectionPanel = panel;
    ui::text("Heading", panel, {0, 290}, {800, 70}, "Missions", 52);
    for (int level = 0; level < missionLevelCount; ++level) {
        glm::vec2 at{-440.0f + 220.0f * static_cast<float>(level % 5), 170.0f - 150.0f * static_cast<float>(level / 5)};
        Button& tile = ui::button(fmt::format("Level{}", level), panel, at, std::to_string(level + 1),
                                  on(menu, "LevelSelection", level), {170, 120});
        menu.Levellocks.emplace_back(ui::image("Lock", tile.object(), {0, 0}, {170, 120}, lockColour).object());
        menu.CurrentLevel.emplace_back(
            hidden(ui::image("Marker", tile.object(), {0, -52}, {150, 12}, tickColour).object()));
    }
    ui::button("LevelBackBtn", panel, {-400, -290}, "Back", on(menu, "LevelSelectionBackClick"), {220, 64});
    // Why most tiles are shut.
    ui::button("LockInfoBtn", panel, {0, -290}, "?", on(menu, "LockImages"), {70, 64});
    ui::button("LevelPlayBtn", panel, {400, -290}, "Play", on(menu, "PlayButton"), {220, 64});
    ui::closeButton(panel, fullPanelClose, on(menu, "LevelSelectionBackClick"));
}

void buildSettingPanel(MenuManager& menu, SceneObject& canvas)
{
    SceneObject& panel = hidden(ui::panel("SettingPanel", canvas, {0, 0}, {900, 620}));
    menu.SettingPanel = panel;
    ui::text("Heading", panel, {0, 260}, {600, 70}, "Settings", 48);
    const std::array<const char*, 3> qualities{"Low", "Medium", "High"};
    for (int q = 0; q < 3; ++q) {
        Button& b = ui::button(fmt::format("{}QualityBtn", qualities[static_cast<std::size_t>(q)]), panel,
                               {-260.0f + 260.0f * static_cast<float>(q), 170}, qualities[static_cast<std::size_t>(q)],
                               on(menu, "GameQualityChanged", q + 1), {220, 64});
        Image& tick = ui::image("Tick", b.object(), {90, 20}, {30, 30}, tickColour);
        tick.sprite = "Circle";
        tick.object().setActive(false);
        menu.QualityCheckers.emplace_back(tick);
    }
    ui::text("MusicLabel", panel, {-300, 70}, {200, 40}, "Music", 28);
    menu.MusicSlider = ui::slider("MusicSlider", panel, {90, 70}, on(menu, "MusicSliderValueChange"));
    ui::text("SoundLabel", panel, {-300, 0}, {200, 40}, "Sound", 28);
    menu.SoundSlider = ui::slider("SoundSlider", panel, {90, 0}, on(menu, "SoundSliderValueChange"));
    ui::text("ControlsLabel", panel, {0, -80}, {600, 40}, "Driving controls", 28);
    const std::array<const char*, 3> schemes{"Arrows", "Wheel", "Tilt"};
    auto& chosenScheme = panel.add<ChosenOption>();
    chosenScheme.key = key::TruckControls;
    // Until one is chosen, the car is driven by the on-screen arrows.
    chosenScheme.unsetValue = 1;
    for (int s = 0; s < 3; ++s) {
        Button& b = ui::button(fmt::format("ControlScheme{}Btn", s + 1), panel,
                               {-260.0f + 260.0f * static_cast<float>(s), -150}, schemes[static_cast<std::size_t>(s)],
                               on(menu, "TruckControls", s + 1), {220, 64});
        chosenScheme.options.push_back(chosenOption(b, {90, 20}, s + 1));
    }
    ui::button("SettingBackBtn", panel, {0, -250}, "Done", on(menu, "SettingBackClick"), {220, 64});
    ui::closeButton(panel, {400, 260}, on(menu, "SettingBackClick"));
}

void buildRewardPanel(MenuManager& menu, SceneObject& canvas)
{
    SceneObject& panel = hidden(ui::panel("Reward_Panel", canvas, {0, 0}, {760, 480}));
    menu.Reward_Panel = panel;
    auto& countdown = panel.add<RewardTimerCheck>();
    // Below the corner cross, which the line would otherwise run under.
    ui::text("Offer", panel, {0, 122}, {700, 40}, "Watch a short video for 1000 free coins!", 32);
    // The count in a ring that drains with it, and what the count means beneath.
    ui::image("TimerTrack", panel, {0, 46}, {108, 108}, {0.3f, 0.3f, 0.34f, 1}).sprite = "Circle";
    countdown.TimerFillImg = ui::image("TimerFillImg", panel, {0, 46}, {108, 108}, {1.0f, 0.8f, 0.2f, 1});
    countdown.TimerFillImg->sprite = "Circle";
    countdown.TimerFillImg->fillMethod = FillMethod::Radial;
    // A ring, so the white count stands on the panel's dark and not on gold.
    ui::image("TimerHole", panel, {0, 46}, {76, 76}, ui::panelColour).sprite = "Circle";
    countdown.TimeText = ui::text("TimeText", panel, {0, 46}, {108, 108}, "", 52);
    countdown.RunningNote =
        ui::text("RunningNote", panel, {0, -25}, {700, 30}, "Seconds left to take the offer", 22).object();
    countdown.EndedNote = hidden(ui::text("EndedNote", panel, {0, -25}, {700, 30},
                                          "The offer has ended. Open Free Coins again for a new one.", 22)
                                     .object());
    countdown.RewardBtn =
        ui::button("RewardBtn", panel, {0, -90}, "Watch", on(menu, "FreeRewardcoins"), {300, 80}).object();
    countdown.NoThanksBtn =
        ui::button("NoThanksBtn", panel, {0, -190}, "No thanks", on(menu, "RewardPanelBack"), {220, 56}).object();
    ui::closeButton(panel, {330, 190}, on(menu, "RewardPanelBack"));
}

void buildSmallPanels(MenuManager& menu, SceneObject& canvas)
{
    SceneObject& lock = hidden(ui::panel("lockimage", canvas, {0, 0}, {560, 360}));
    padlockBadge(lock, {0, 60}, 140);
    ui::text("Why", lock, {0, -50}, {520, 60}, "Finish a mission to open the next one.", 26);
    ui::button("HideLockImageBtn", lock, {0, -130}, "OK", on(menu, "HideLockImages"), {180, 56});
    ui::closeButton(lock, {230, 130}, on(menu, "HideLockImages"));
    menu.lockimage = lock;

    SceneObject& exit = hidden(ui::panel("ExitPanel", canvas, {0, 0}, {600, 320}));
    ui::text("Question", exit, {0, 70}, {560, 80}, "Leave Downtown?", 40);
    ui::button("YesBtn", exit, {-140, -70}, "Quit", on(menu, "GameQuit"), {220, 64});
    ui::button("NoBtn", exit, {140, -70}, "Stay", on(menu, "ExitPanel_Off"), {220, 64});
    ui::closeButton(exit, {250, 110}, on(menu, "ExitPanel_Off"));
    menu.ExitPanel = exit;

    // The phone's back key, with nothing on the screen: steps back one panel,
    // or on the main panel offers to quit.
    SceneObject& back = menu.world().create("Back", &canvas);
    back.add<Button>().onClick.push_back(on(menu, "ExitBtnClick"));
}

// Describes how a day looks, not what it pays: nothing in this code hands out coins or characters
// from it. `picture` is also used as an object name and has to differ from day to day.
struct DayReward {
    const char* picture;
    const char* caption;
    // Adds the small coin beside a character. For a day without a character it is not looked at,
    // as dayBadge draws the coin anyway.
    bool coins;
    // The character the day unlocks; 0 for none.
    int character;
};

// Entry i is day i + 1 and is matched by position with the Day1 to Day7 fields in
// buildDailyReward. The captions are literals, so amounts and names in them must be kept in step
// with what a day really gives.
const std::array<DayReward, 7> dayRewards{{
    {"CoinStack500", "500 coins to start your week", true, 0},
    {"CoinStack1000", "1000 coins, keep coming back", true, 0},
    {"CoinBag2500", "2500 coins in a paper bag", true, 0},
    {"CharacterMara", "Mara joins your crew", false, 2},
    {"CoinBag5000", "5000 coins, no questions asked", true, 0},
    {"CoinCase10000", "A case of 10000 coins", true, 0},
    {"VaultBigTony", "20000 coins and Big Tony", true, 4},
}};

// The day's picture: its character, with a coin at the side when it pays coins too.
SceneObject& dayBadge(SceneObject& parent, glm::vec2 at, float size, const DayReward& reward)
{
    // No character means a plain coin badge, whatever `coins` says.
    if (reward.character == 0)
        return coinBadge(parent, at, size);
    SceneObject& badge = characterBadge(parent, at, size, playerOutfit(reward.character));
    // The coin scales with the badge: at size 88 it is 39.6 wide and sits about 37 to the right
    // and 32 down, over the lower right corner. Being a child, it hides and moves with the
    // character.
    if (reward.coins)
        coinBadge(badge, {size * 0.42f, -size * 0.36f}, size * 0.45f);
    return badge;
}

TemplateRef coinBurst()
{
    return makeTemplate(
        "CoinAnim",
        [](SceneObject& root) {
            root.add<Canvas>().sortOrder = 20;
            // Round gold coins, as on the calendar.
            for (int i = 0; i < 5; ++i)
                coinBadge(root, {-80.0f + 40.0f * static_cast<float>(i), 40}, 36).setName(fmt::format("Coin{}", i));
            // The burst clears itself away once it has played.
            root.world().destroy(root, 1.5f);
        },
        Pose{{0, 0, 0}, {1, 0, 0, 0}});
}

// The calendar pops up by itself at menu start while a reward is waiting; the
// menu's daily-reward button opens it at any time.
void buildDailyReward(MenuManager& menu)
{
    World& world = menu.world();
    SceneObject& holder = world.create("DailyReward");
    auto& reward = holder.add<DailyRewardScript>();
    reward.msToWait = rewardWaitMs;
    reward.CoinAnim = coinBurst();

    SceneObject& screen = hidden(ui::canvas(world, "DailyRewardCanvas", nullptr, 10));
    // It pops up by itself, under a finger that may be on its way to the menu.
    guardPresses(screen);
    ui::screenBackdrop(screen, {0, 0, 0, 0.6f}).object().setName("Shade");
    menu.DailyRewardCanvas = screen;
    reward.MainRewardObject = screen;

    SceneObject& calendar = ui::panel("DailyRewardPanel", screen, {0, 0}, {1120, 600});
    menu.DailyRewardPanel = calendar;
    reward.DailyrewardPanel = calendar;
    ui::text("Heading", calendar, {0, 250}, {800, 70}, "Daily Reward", 52);
    const std::array<Ref<SceneObject>*, 7> ticks{&reward.Day1Checked, &reward.Day2Checked, &reward.Day3Checked,
                                                 &reward.Day4Checked, &reward.Day5Checked, &reward.Day6Checked,
                                                 &reward.Day7Checked};
    const std::array<std::string*, 7> pictures{&reward.Day1Reward, &reward.Day2Reward, &reward.Day3Reward,
                                               &reward.Day4Reward, &reward.Day5Reward, &reward.Day6Reward,
                                               &reward.Day7Reward};
    const std::array<std::string*, 7> captions{&reward.Day1RewardText, &reward.Day2RewardText, &reward.Day3RewardText,
                                               &reward.Day4RewardText, &reward.Day5RewardText, &reward.Day6RewardText,
                                               &reward.Day7RewardText};
    for (std::size_t i = 0; i < dayRewards.size(); ++i) {
        *pictures[i] = dayRewards[i].picture;
        *captions[i] = dayRewards[i].caption;
        SceneObject& day = ui::panel(fmt::format("Day{}", i + 1), calendar,
                                     {-450.0f + 150.0f * static_cast<float>(i), 80}, {140, 200});
        // The day the player is on: a gold frame and a tag above it, under the day's own content.
        SceneObject& today = hidden(ui::image("Today", day, {0, 0}, {148, 208}, todayColour).object());
        ui::image("Inside", today, {0, 0}, {136, 196}, {0.17f, 0.16f, 0.12f, 1});
        ui::image("Tag", today, {0, 118}, {110, 30}, todayColour);
        ui::text("Label", today, {0, 118}, {110, 30}, "Today", 20).colour = {0.1f, 0.1f, 0.1f, 1};
        reward.TodayMarks.emplace_back(today);
        ui::text("DayName", day, {0, 75}, {130, 40}, fmt::format("Day {}", i + 1), 24);
        dayBadge(day, {0, 5}, 88, dayRewards[i]);
        ui::text("Caption", day, {0, -70}, {130, 50}, dayRewards[i].caption, 16);
        Image& tick = ui::image(fmt::format("Day{}Checked", i + 1), day, {45, 70}, {36, 36}, tickColour);
        tick.sprite = "Circle";
        *ticks[i] = hidden(tick.object());
    }
    reward.Time = ui::text("Time", calendar, {0, -90}, {500, 60}, "", 36);
    reward.ClickButton = ui::button("ClickButton", calendar, {-160, -200}, "Claim", on(reward, "Click"), {260, 72});
    reward.CloseButton =
        ui::button("CloseButton", calendar, {160, -200}, "Close", on(reward, "CloseRewardWindow"), {260, 72});
    ui::closeButton(calendar, {510, 250}, on(reward, "CloseRewardWindow"));

    SceneObject& claimed = hidden(ui::panel("RewardPanel", screen, {0, 0}, {620, 460}));
    reward.RewardPanel = claimed;
    ui::text("Heading", claimed, {0, 180}, {560, 60}, "You got", 40);
    Image& picture = ui::image("RewardImage", claimed, {0, 50}, {180, 160}, {0, 0, 0, 0});
    picture.object().add<PictureByName>();
    for (const DayReward& day : dayRewards)
        hidden(dayBadge(picture.object(), {0, 0}, 150, day)).setName(day.picture);
    reward.RewardImage = picture;
    reward.RewardedText = ui::text("RewardedText", claimed, {0, -70}, {560, 60}, "", 30);
    alsoCalls(ui::button("CollectBtn", claimed, {0, -170}, "Collect", on(reward, "rewardedClick"), {260, 72}),
              on(reward, "CloseRewardWindow"));
    // Closing (by the corner or the back key) collects as well: a claimed day
    // is never lost on the way out.
    alsoCalls(ui::closeButton(claimed, {260, 180}, on(reward, "rewardedClick")), on(reward, "CloseRewardWindow"));
}

} // namespace

void buildMainMenuScene(World& world)
{
    SceneObject& root = world.create("MenuManager");
    auto& menu = root.add<MenuManager>();
    buildBackdrop(menu);
    buildAudio(menu, root);

    SceneObject& canvas = ui::canvas(world, "MenuCanvas");
    buildMainPanel(menu, canvas);
    buildModePanel(menu, canvas);
    buildLevelPanel(menu, canvas);
    buildSettingPanel(menu, canvas);
    buildRewardPanel(menu, canvas);
    buildSmallPanels(menu, canvas);
    buildCoinDisplay(menu, canvas);
    buildDailyReward(menu);
}

} // namespace dt
