#include "content/city_blocks.h"
#include "content/enemy_content.h"
#include "content/flow_scenes.h"
#include "content/guide_content.h"
#include "content/level_gates.h"
#include "content/mini_map_content.h"
#include "content/mission_levels.h"
#include "content/mission_world_content.h"
#include "content/player_content.h"
#include "content/reward_badges.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "content/touch_controls_content.h"
#include "content/traffic_content.h"
#include "content/ui_kit.h"
#include "content/vehicle_scene.h"
#include "flow/beam_fade.h"
#include "flow/checkpoint_notice.h"
#include "flow/coin_spawner.h"
#include "flow/game_completed.h"
#include "flow/game_controller.h"
#include "flow/game_over_new.h"
#include "flow/kill_tally.h"
#include "flow/position_spawner.h"
#include "flow/score_counter1.h"
#include "flow/show_in_mode.h"
#include "flow/task_manager.h"
#include "flow/task_marker.h"
#include "flow/timer.h"
#include "flow/wanted_badge.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "menu/chosen_option.h"
#include "platform/audio/audio_source.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"
#include "platform/traffic/pedestrian_controller.h"
#include "platform/traffic/pedestrian_traffic_ai.h"
#include "platform/traffic/street_population.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/colour_gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_reveal.h"
#include "player/gun_switch.h"
#include "player/melee_attcks.h"
#include "vehicles/drive_vehicleee.h"
#include "vehicles/gear_lever.h"

#include <fmt/format.h>

#include <algorithm>

namespace dt {

namespace {

using ui::on;

constexpr int characterCount = 5;
// How long a result panel stays deaf to taps after it shows.
constexpr float resultPanelDeafSeconds = 1.2f;

// The pieces one builder makes and another wires together.
struct Gameplay {
    GameController* controller = nullptr;
    TaskManager* tasks = nullptr;
    SceneObject* panels = nullptr;
    SceneObject* hud = nullptr;
    SceneObject* carHud = nullptr;
    SceneObject* bikeHud = nullptr;
    SceneObject* controls = nullptr;
    Text* timerText = nullptr;
    StreetPopulation* traffic = nullptr;
    // The countdown again on the car and bike HUDs.
    std::vector<Ref<Text>> vehicleTimerTexts;
    // What the task now due asks, on each HUD.
    std::vector<Ref<Text>> taskLines;
    // The view and the vehicle HUD are filled by buildCameras and handed to each of the characters
    // in buildWorld.
    PlayerView view;
    VehicleHud vehicles;
};

// Blueprints live for the whole run; every gameplay scene copies from them.
const PlayerTemplates& playerTemplates()
{
    // Built on the first call and reused after that, so a second gameplay scene in the same run
    // pays no setup cost here.
    static const PlayerTemplates templates = makePlayerTemplates();
    return templates;
}

const EnemyTemplates& enemyTemplates()
{
    static const EnemyTemplates templates = makeEnemyTemplates();
    return templates;
}

const TrafficTemplates& trafficTemplates()
{
    // Calling enemyTemplates() inside the initializer makes the enemy blueprints exist first,
    // whichever accessor happens to be used first.
    static const TrafficTemplates templates = makeTrafficTemplates(enemyTemplates());
    return templates;
}

const TemplateRef& policeSquadOfficer()
{
    static const TemplateRef officer = makePoliceSquadOfficer(enemyTemplates());
    return officer;
}

constexpr glm::vec3 companionStart{-4, 0, 6};

// A passer-by who stands and talks instead of walking the pavement, turned
// to the one he talks to, with a red mark floating over his head.
void buildTalker(glm::vec3 at, glm::vec3 facing, int number, SceneObject& level)
{
    const auto& looks = trafficTemplates().pedestrians;
    SceneObject& talker =
        instantiate(level.world(), *looks[static_cast<std::size_t>(number * 3) % looks.size()], Pose{at}, &level);
    talker.setName(fmt::format("Loudmouth{}", number + 1));
    talker.transform().lookAt(glm::vec3(facing.x, at.y, facing.z));
    if (auto* walk = talker.get<PedestrianController>())
        walk->setEnabled(false);
    if (auto* sense = talker.get<PedestrianTrafficAI>())
        sense->setEnabled(false);
    SceneObject& mark = level.world().create("TalkerMark", &talker);
    mark.transform().setLocalPosition({0, 2.6f, 0});
    mark.transform().setLocalEulerAngles({45, 0, 45});
    glow(shape(mark, ShapeKind::Box, glm::vec3(0.45f), {1.0f, 0.2f, 0.15f, 1.0f})).castShadow = false;
}

void populateLevel(int index, SceneObject& level)
{
    World& world = level.world();
    const MissionLevel& row = missionLevel(index);
    const EnemyTemplates& enemies = enemyTemplates();
    int talkers = 0;
    for (const Opponent& o : row.opponents) {
        if (o.kind == Opponent::Talker) {
            // Talkers stand in pairs, each turned to the other.
            const Opponent& other = row.opponents[row.opponents.size() > 1 && &o == &row.opponents[0] ? 1 : 0];
            buildTalker(o.position, other.position, talkers++, level);
            continue;
        }
        const TemplateRef& blueprint = o.kind == Opponent::Fighter  ? enemies.gangsterFighter
                                       : o.kind == Opponent::Gunman ? enemies.gangsterGunman
                                                                    : enemies.policeOfficer;
        instantiate(world, *blueprint, Pose{o.position, fromEulerDegrees({0, 180, 0})}, &level);
    }
    if (row.taskPoint.placed)
        buildTaskPoint(world, row.taskPoint.position, &level);
    if (row.completePoint.placed)
        buildCompletePoint(world, row.completePoint.position, &level);
    for (glm::vec3 at : row.coinDrops) {
        SceneObject& spot = world.create("CoinSpawner", &level);
        spot.transform().setPosition(at);
        spot.add<CoinSpawner>().CoinTemplate = playerTemplates().coin;
    }
}

// Every level starts where the first does. Next puts the player back there,
// on his feet, out of the aim, at full health, with the mission counters
// clear and the normal view behind him.
void buildLevelStart(Gameplay& g, SceneObject& player)
{
    World& world = player.world();
    GameController& c = *g.controller;
    SceneObject& place = world.create("PlayerStartPlace");
    place.transform().setPose(player.transform().pose());
    auto& spawner = world.create("PlayerStart").add<PositionSpawner>();
    spawner.player = player;
    spawner.target = place;
    if (auto* drive = player.get<DriveVehicleee>())
        c.levelReset.push_back(on(*drive, "LeaveVehicleAtOnce"));
    if (auto* melee = player.getInChildren<MeleeAttcks>(true))
        c.levelReset.push_back(on(*melee, "RestoreHealth"));
    c.levelReset.push_back(on(spawner, "PlayerSetPositionDelay"));
    // Before the view is put behind him, so it comes back at the normal distance.
    if (auto* weapons = player.getInChildren<GunSwitch>(true))
        c.levelReset.push_back(on(*weapons, "ReleaseAim"));
    if (g.view.camera)
        c.levelReset.push_back(on(*g.view.camera, "LookAlongTarget"));
    c.levelReset.push_back(on(*g.tasks, "ClearCounters"));
    c.levelReset.push_back(on(*g.traffic, "KeepStartClear"));
    if (auto* gear = g.carHud->get<GearLever>())
        gear->driver = player.get<DriveVehicleee>();
}

void buildWorld(Gameplay& g)
{
    World& world = g.controller->world();
    GameController& c = *g.controller;
    SceneObject& environment = world.create("Environment");
    buildCityBlocks(environment);
    g.traffic = &buildStreetLife(trafficTemplates(), environment);
    // Pickups along the first streets: coins, a bundle of cash, a bonus.
    const PlayerTemplates& pickups = playerTemplates();
    for (int i = 0; i < 6; ++i)
        instantiate(world, *pickups.coin, Pose{{-3.0f + 1.2f * i, 0.6f, 6}, {1, 0, 0, 0}}, &environment);
    instantiate(world, *pickups.cash, Pose{{12, 0.6f, 4}, {1, 0, 0, 0}}, &environment);
    instantiate(world, *pickups.bonus, Pose{{-12, 0, 4}, {1, 0, 0, 0}}, &environment);
    placeStreetVehicles(environment);
    environment.setActive(false);
    c.Environment = environment;

    SceneObject& players = world.create("Players");
    PlayerHealthBars bars = buildPlayerHealthBars(*g.hud, *g.carHud, *g.bikeHud);
    for (int i = 0; i < characterCount; ++i) {
        SceneObject& player = world.create(fmt::format("Player{}", i), &players);
        player.setTag(tag::Player);
        PlayerCharacterSetup setup{i, g.view, g.controls, bars, &playerTemplates(), policeSquadOfficer()};
        addDriving(player, buildPlayerCharacter(player, setup), g.vehicles);
        player.setActive(false);
        c.players.emplace_back(player);
    }
    SceneObject& briefcase = world.create("PlayerBrifecase", &players);
    briefcase.setTag(tag::Briefcase);
    c.PlayerBrifecase = briefcase;

    SceneObject& levels = world.create("Levels");
    for (int i = 0; i < missionLevelCount; ++i) {
        SceneObject& level = world.create(fmt::format("Level{}", i), &levels);
        populateLevel(i, level);
        placeLevelVehicles(i, level);
        if (missionLevel(i).finishAfterFight)
            openFinishAfterFight(level);
        if (float seconds = missionLevel(i).countdown; seconds > 0.0f) {
            auto& timer = world.create("Timer", &level).add<Timer>();
            timer.tempTime = seconds;
            timer.timeText = *g.timerText;
            timer.vehicleTimeTexts = g.vehicleTimerTexts;
        }
        level.setActive(false);
        c.levels.emplace_back(level);
    }
    for (const MissionLevel& row : missionLevels)
        c.levelObjectives.emplace_back(row.objective);
    // Level 0, the first job: an arrow to the meeting point and a crewmate who walks along.
    buildParkingArrow(*c.levels[0], missionLevels[0].completePoint.position, g.view.camera->object());
    int chosen = std::clamp(world.engine().preferences().getInt(key::SelectedPlayer), 0, characterCount - 1);
    SceneObject& player = *c.players[static_cast<std::size_t>(chosen)];
    buildCompanion(*c.levels[0], companionStart, player);
    buildLevelStart(g, player);
}

void buildCameras(Gameplay& g)
{
    World& world = g.controller->world();
    SceneObject& playerCamera = world.create("PlayerCamera");
    playerCamera.transform().setPosition({0, 3, -6});
    auto& main = playerCamera.add<Camera>();
    main.isMain = true;
    g.tasks->PlayerCamera = playerCamera;
    g.view = buildPlayerView(playerCamera);
    g.vehicles = buildVehicleHud(*g.controller, *g.hud, *g.carHud, *g.bikeHud, playerCamera, g.controls);

    SceneObject& targetCamera = world.create("TargetCamera");
    targetCamera.transform().setPosition({0, 40, -40});
    targetCamera.transform().setEulerAngles({45, 0, 0});
    targetCamera.add<Camera>().depth = 1;
    targetCamera.setActive(false);
    g.tasks->TargetCamera = targetCamera;

    // The look over the level ends at a tap, as players expect of a cutscene;
    // the tap that closed the objective does not count.
    SceneObject& skip = ui::canvas(world, "SkipFlight", &targetCamera, 4);
    SceneObject& cover = ui::rect("SkipFlightBtn", skip, {0, 0}, {1280, 720});
    ui::clickable(cover, {0, 0, 0, 0}, ui::on(*g.controller, "TargetCamDisable"));
    ui::text("SkipHint", skip, {0, -320}, {600, 40}, "Tap to skip", 26);
    guardPresses(skip);
}

// Low in the middle, between the joystick and the buttons, under the player's feet.
Text& taskLine(const std::string& name, SceneObject& canvas)
{
    Text& line = ui::text(name, canvas, {0, -330}, {560, 40}, "", 24);
    line.pointerTarget = false;
    return line;
}

// The tracker's markers: a green column where the task now due is done
// (which the map marks too) and its line on the HUDs.
void buildTaskMarkers(Gameplay& g)
{
    World& world = g.controller->world();
    const glm::vec4 green{0.3f, 1.0f, 0.45f, 0.4f};
    for (int i = 0; i < taskMarkerCount; ++i) {
        SceneObject& marker = world.create(fmt::format("Task{}", i));
        auto& task = marker.add<TaskMarker>();
        task.steps = missionTaskSteps()[static_cast<std::size_t>(i)];
        task.objectiveLines = g.taskLines;
        SceneObject& beacon = world.create("TaskBeacon", &marker);
        RenderShape& column = shape(beacon, ShapeKind::Cylinder, {2, 24, 2}, green, {0, 12, 0});
        column.castShadow = false;
        beacon.add<BeamFade>().beam = column;
        shape("Ring", beacon, ShapeKind::Cylinder, {6, 0.05f, 6}, {0, 0.03f, 0}, green).castShadow = false;
        task.beacon = beacon;
        marker.setActive(false);
        g.tasks->Tasks.emplace_back(marker);
    }
}

// A passed checkpoint chimes and says so on whichever HUD is up.
void buildCheckpointNotice(Gameplay& g)
{
    SceneObject& holder = g.controller->world().create("CheckpointNotice");
    auto& notice = holder.add<CheckpointNotice>();
    notice.chime = soundSource("CheckpointChime", holder, "Coin", 0.5f);
    for (SceneObject* canvas : {g.hud, g.carHud, g.bikeHud}) {
        Text& line = ui::text("CheckpointLine", *canvas, {0, -270}, {360, 48}, "", 34);
        line.pointerTarget = false;
        line.object().setActive(false);
        notice.lines.emplace_back(line);
    }
}

// The HUD canvases are laid out around the banner strip by hand, at the full
// screen's scale, so the thumbs find the controls where they expect them.
SceneObject& hudCanvas(World& world, const std::string& name)
{
    SceneObject& canvas = ui::canvas(world, name);
    canvas.get<Canvas>()->keepsClearOfInsets = false;
    return canvas;
}

void buildHuds(Gameplay& g)
{
    GameController& c = *g.controller;
    World& world = c.world();
    SceneObject& hud = hudCanvas(world, "PlayerCanvas");
    g.tasks->PlayerCanvas = hud;
    g.hud = &hud;
    // A row just below the banner strip.
    coinBadge(hud, {-560, 224}, 40).setName("CoinIcon");
    c.displayScore = ui::text("displayScore", hud, {-450, 230}, {160, 48}, "0");
    c.LevelText = ui::text("LevelText", hud, {300, 230}, {120, 48}, "");
    g.tasks->KillCount = ui::text("KillCount", hud, {0, 230}, {160, 48}, "");
    auto& tally = hud.add<KillTally>();
    tally.tally = ui::text("KillTally", hud, {0, 230}, {420, 48}, "");
    tally.bareCount = g.tasks->KillCount->object();
    g.timerText = &ui::text("TimerText", hud, {0, 180}, {200, 48}, "");
    SceneObject& wanted = ui::rect("WantedBadge", hud, {-220, 175}, {320, 64});
    ui::text("Wanted", wanted, {0, 12}, {320, 40}, "WANTED", 34).colour = {1.0f, 0.3f, 0.25f, 1.0f};
    Text& officers = ui::text("WantedOfficers", wanted, {0, -20}, {320, 28}, "", 22);
    wanted.setActive(false);
    auto& badge = hud.add<WantedBadge>();
    badge.badge = wanted;
    badge.officers = officers;
    g.taskLines.emplace_back(taskLine("TaskLine", hud));
    ui::button("PauseButton", hud, {600, 214}, "II", on(c, "PauseButton"), {72, 72});

    SceneObject& controls = hudCanvas(world, "PlayerControls");
    c.PlayerControls = controls.add<CanvasGroup>();
    g.controls = &controls;
    buildTouchPads(controls);

    SceneObject& car = hudCanvas(world, "CarCanvas");
    g.carHud = &car;
    coinBadge(car, {-560, 224}, 40).setName("CoinIcon");
    c.CarScoreText = ui::text("CarScoreText", car, {-450, 230}, {160, 48}, "0");
    c.CarLevelText = ui::text("CarLevelText", car, {300, 230}, {120, 48}, "");
    g.vehicleTimerTexts.emplace_back(ui::text("CarTimerText", car, {0, 180}, {200, 48}, ""));
    g.taskLines.emplace_back(taskLine("CarTaskLine", car));
    car.setActive(false);

    SceneObject& bike = hudCanvas(world, "BikeCanvas");
    g.bikeHud = &bike;
    coinBadge(bike, {-560, 224}, 40).setName("CoinIcon");
    c.BikescoreText = ui::text("BikescoreText", bike, {-450, 230}, {160, 48}, "0");
    c.BikeLeveltext = ui::text("BikeLeveltext", bike, {300, 230}, {120, 48}, "");
    g.vehicleTimerTexts.emplace_back(ui::text("BikeTimerText", bike, {0, 180}, {200, 48}, ""));
    g.taskLines.emplace_back(taskLine("BikeTaskLine", bike));
    bike.setActive(false);

    SceneObject& minimap = hudCanvas(world, "MiniMapCanvas");
    // Up the left side, clear of the joystick; a look at it takes no touch.
    ui::image("MiniMap", minimap, {-530, 95}, {200, 200}, {0.2f, 0.35f, 0.25f, 0.8f}).pointerTarget = false;
    g.tasks->MiniMapCanvas = minimap;

    buildTaskMarkers(g);
    buildCheckpointNotice(g);
}

void buildCallAndObjective(Gameplay& g)
{
    GameController& c = *g.controller;
    // Hung from the top, left of the weapon row and right of the map, so the
    // player keeps his controls in sight while it rings.
    SceneObject& call = ui::panel("IncomingCallPanel", *g.panels, {-90, -122}, {400, 220});
    auto* place = call.get<UiRect>();
    place->anchorMin = place->anchorMax = {0.5f, 1.0f};
    ui::text("Caller", call, {0, 55}, {380, 60}, "Incoming call: the Boss", 30);
    ui::button("Accept", call, {-95, -50}, "Answer", on(c, "IncomingCallAccept"), {170, 76});
    ui::button("Reject", call, {95, -50}, "Decline", on(c, "IncomingCallReject"), {170, 76});
    guardPresses(call);
    call.setActive(false);
    c.IncomingCallPanel = call;

    SceneObject& objective = ui::panel("objectivePanel", *g.panels, {0, 0}, {900, 420});
    ui::text("Heading", objective, {0, 140}, {800, 60}, "Objective", 36);
    c.LevelObjectiveText = ui::text("LevelObjectiveText", objective, {0, 20}, {820, 160}, "");
    auto& cross = ui::button("Cross", objective, {400, 170}, "X", on(c, "CrossButtonOfObjectivePanel"), {72, 72});
    cross.onClick.push_back(on(*g.tasks, "StartTask"));
    guardPresses(objective);
    objective.setActive(false);
    c.objectivePanel = objective;
}

void buildPause(Gameplay& g)
{
    GameController& c = *g.controller;
    SceneObject& pause = ui::screenPanel("pausePanel", *g.panels);
    ui::text("Heading", pause, {0, 280}, {600, 70}, "Paused", 44);
    ui::button("Resume", pause, {0, 180}, "Resume", on(c, "ResumeButton"));
    ui::closeButton(pause, {590, 250}, on(c, "ResumeButton"));
    ui::button("Restart", pause, {-280, 180}, "Restart", on(c, "RestartButton"));
    ui::button("Home", pause, {280, 180}, "Home", on(c, "GoToMenu"));
    const char* qualityNames[] = {"Low", "Medium", "High"};
    // The saved quality shows as chosen from the first opening, not only after a press.
    auto& chosenQuality = pause.add<ChosenOption>();
    chosenQuality.key = key::Quality;
    for (int q = 1; q <= 3; ++q) {
        auto& b = ui::button(fmt::format("Quality{}", q), pause, {-300.0f + 300.0f * (q - 1), 40}, qualityNames[q - 1],
                             on(c, "GameQualityChanged", q));
        Image& tick = ui::image("Tick", b.object(), {110, 0}, {32, 32}, {0.2f, 0.9f, 0.3f, 1.0f});
        tick.sprite = "Circle";
        tick.object().setActive(false);
        c.QualityCheckers.emplace_back(tick.object());
        chosenQuality.options.push_back({*b.object().get<Image>(), tick.object(), q});
    }
    ui::text("MusicLabel", pause, {-340, -80}, {200, 40}, "Music");
    c.MusicSlider = ui::slider("MusicSlider", pause, {40, -80}, on(c, "MusicSliderValueChange"));
    ui::text("SoundLabel", pause, {-340, -160}, {200, 40}, "Sound");
    c.SoundSlider = ui::slider("SoundSlider", pause, {40, -160}, on(c, "SoundSliderValueChange"));
    ui::button("MusicToggle", pause, {0, -260}, "Music on / off", on(c, "SoundOn_Off"), {320, 72});
    guardPresses(pause);
    pause.setActive(false);
    c.pausePanel = pause;
}

// One result panel; both views know every counter so either can serve.
struct ResultTexts {
    // The pointers refer to components owned by the panel's objects and are used only while the
    // results are being wired.
    Text* level;
    Text* time;
    Text* total;
    Text* doubled;
    // In row order: level, time, total, doubled.
    ScoreCounter1* counters[4];
};

// A failed run earns no time reward and cannot be doubled: what it pays is
// for the attempt, and its panel has no doubling row.
ResultTexts resultFigures(SceneObject& panel, const std::string& prefix, bool won)
{
    ResultTexts r{};
    const char* rows[] = {"LevelReward", "TimeReward", "TotalReward", "Double2XReward"};
    const char* wonCaptions[] = {"Level reward", "Time reward", "Total", "Watch for double"};
    const char* lostCaptions[] = {"Level reward", "For the attempt", "Total"};
    const char* const* captions = won ? wonCaptions : lostCaptions;
    Text** texts[] = {&r.level, &r.time, &r.total, &r.doubled};
    for (int i = 0; i < (won ? 4 : 3); ++i) {
        float y = 140.0f - 70.0f * i;
        ui::text(fmt::format("{}Caption", rows[i]), panel, {-160, y}, {320, 56}, captions[i]);
        Text& figure = ui::text(prefix + rows[i] + "Text", panel, {160, y}, {240, 56}, "0", 34);
        *texts[i] = &figure;
        auto& counter = figure.object().add<ScoreCounter1>();
        counter.Counter = figure;
        counter.tiksound = soundSource("Tick", figure.object(), "tick", 0.05f);
        r.counters[i] = &counter;
    }
    return r;
}

const glm::vec4 titleGold{1.0f, 0.85f, 0.3f, 1.0f};
const glm::vec4 titleRed{1.0f, 0.35f, 0.3f, 1.0f};

// A result heading types itself out, lit from above.
void revealedTitle(Text& heading, glm::vec4 lower)
{
    // At this speed the 16 characters of "Mission complete" take about two thirds of a second.
    heading.object().add<TextReveal>().charactersPerSecond = 24.0f;
    // Only one end of the gradient is set; the other keeps the component's default.
    heading.object().add<ColourGradient>().to = lower;
}

void buildResults(Gameplay& g)
{
    GameController& c = *g.controller;
    SceneObject& complete = ui::screenPanel("CompletePanel", *g.panels);
    revealedTitle(ui::text("Heading", complete, {0, 280}, {700, 70}, "Mission complete", 44), titleGold);
    ResultTexts won = resultFigures(complete, "", true);
    SceneObject& fail = ui::screenPanel("FailPanel", *g.panels);
    Text& missionHeading = ui::text("Heading", fail, {0, 280}, {700, 70}, "Mission failed", 44);
    revealedTitle(missionHeading, titleRed);
    c.failReasonText = ui::text("FailReason", fail, {0, 215}, {700, 50}, "", 30);
    // Free roam has no mission to fail and pays nothing for a fall: its panel
    // says what happened and offers a new start.
    Text& roamHeading = ui::text("RoamHeading", fail, {0, 280}, {700, 70}, "Knocked out", 44);
    revealedTitle(roamHeading, titleRed);
    Text& roamLine = ui::text("RoamLine", fail, {0, 100}, {900, 50}, "Restart to hit the streets again.", 30);
    SceneObject& figures = ui::rect("Figures", fail, {0, 0}, {1280, 720});
    ResultTexts lost = resultFigures(figures, "Fail", false);
    SceneObject& wording = c.world().create("FailWording");
    auto& inMissions = wording.add<ShowInMode>();
    inMissions.mode = mode::mission;
    inMissions.objects = {missionHeading.object(), figures};
    auto& inRoam = wording.add<ShowInMode>();
    inRoam.mode = mode::openWorld;
    inRoam.objects = {roamHeading.object(), roamLine.object()};

    SceneObject* panels[] = {&complete, &fail};
    for (SceneObject* panel : panels) {
        auto& view = panel->add<GameOverNew>();
        view.WinSound = soundSource("WinSound", *panel, "win", 2.0f);
        view.LossSound = soundSource("LossSound", *panel, "loss", 2.0f);
        view.LevelRewardText = *won.level;
        view.TimeRewardText = *won.time;
        view.TotalRewardText = *won.total;
        view.Double2XRewardText = *won.doubled;
        view.FailLevelRewardText = *lost.level;
        view.FailTimeRewardText = *lost.time;
        view.FailTotalRewardText = *lost.total;
        view.Counter = *won.counters[0];
        view.Counter1 = *won.counters[1];
        view.Counter2 = *won.counters[2];
        view.Counter3 = *won.counters[3];
        view.FailCounter = *lost.counters[0];
        view.FailCounter1 = *lost.counters[1];
        view.FailCounter2 = *lost.counters[2];
        bool completion = panel == &complete;
        // Only a won run can be doubled; a lost one offers a new try or the way home.
        if (completion)
            view.DoubleRewardBtn =
                ui::button("DoubleRewardBtn", *panel, {0, -150}, "Double reward", on(view, "DoubleReward"), {320, 72});
        const float side = completion ? 300.0f : 150.0f;
        auto& next = ui::button("NextBtn", *panel, {side, -260}, "Next", on(c, "OnClickNext"));
        auto& restart =
            ui::button("restartBtn", *panel, {completion ? 0.0f : side, -260}, "Restart", on(c, "RestartButton"));
        auto& newGame = ui::button("NewgameBtn", *panel, {side, -260}, "New game", on(c, "StartnewGame"));
        ui::button("Home", *panel, {-side, -260}, "Home", on(c, "GoToMenu"));
        newGame.object().setActive(false);
        if (!completion)
            next.object().setActive(false);
        view.NextBtn = next.object();
        view.restartBtn = restart.object();
        view.NewgameBtn = newGame.object();
        // A fight often ends mid-flurry: the taps of the last blows go on for about a second.
        guardPresses(*panel, resultPanelDeafSeconds);
        panel->setActive(false);
    }
    c.CompletePanel = complete;
    c.FailPanel = fail;

    SceneObject& loading = ui::screenPanel("LoadingPanel", *g.panels, {0, 0, 0, 1});
    ui::text("Loading", loading, {0, 0}, {600, 80}, "Loading...", 40);
    loading.setActive(false);
    c.LoadingPanel = loading;

    SceneObject& end = ui::screenPanel("Gameendpanel", *g.panels);
    ui::text("Heading", end, {0, 40}, {900, 120}, "Downtown is yours. The city bows to a new boss.", 40);
    auto& completed = end.add<GameCompleted>();
    ui::button("MainMenuBtn", end, {0, -160}, "Main menu", on(completed, "StartGameAgain"));
    end.setActive(false);
    c.Gameendpanel = end;
}

void buildSound(Gameplay& g)
{
    GameController& c = *g.controller;
    SceneObject& sound = g.controller->world().create("Sound");
    c.GameMusic = soundSource("GameMusic", sound, "music", 32.0f, true);
    c.GameMusic->setPlayOnEnable(true);
    for (const char* effect : {"Punch", "Shot", "Explosion", "Engine"})
        c.SoundSfx.emplace_back(soundSource(effect, sound, effect, 0.6f));
    c.CashPickUp = soundSource("CashPickUp", sound, "cash", 0.4f);
    c.CoinPickUpSound = soundSource("CoinPickUpSound", sound, "coin", 0.3f);
    c.BonusPickUpSound = soundSource("BonusPickUpSound", sound, "bonus", 0.5f);
    c.LevelUpSound = soundSource("LevelUpSound", sound, "levelup", 1.0f);
    for (auto* source : {&c.CashPickUp, &c.CoinPickUpSound, &c.BonusPickUpSound, &c.LevelUpSound})
        c.SoundSfx.push_back(*source);
}

} // namespace

void buildGameplayScene(World& world)
{
    Gameplay g;
    g.controller = &world.create("GameController").add<GameController>();
    g.tasks = &world.create("TaskManager").add<TaskManager>();
    g.panels = &ui::canvas(world, "Panels", nullptr, 10);
    buildHuds(g);
    buildCameras(g);
    buildWorld(g);
    buildCallAndObjective(g);
    buildPause(g);
    buildResults(g);
    buildSound(g);
    buildMissionWorld({g.controller, g.tasks, g.controller->Environment.get(), g.panels, g.hud, g.carHud, g.bikeHud,
                       &enemyTemplates(), &playerTemplates(), policeSquadOfficer()});
    int chosen = std::clamp(world.engine().preferences().getInt(key::SelectedPlayer), 0, characterCount - 1);
    buildMiniMap(*g.tasks->MiniMapCanvas, *g.controller->players[static_cast<std::size_t>(chosen)], *g.controller,
                 *g.tasks);
    for (SceneObject* hud : {g.hud, g.controls, g.carHud, g.bikeHud})
        keepThumbSize(*hud);
}

} // namespace dt
