#include "content/kit_scene.h"

#include "content/city_blocks.h"
#include "content/enemy_content.h"
#include "content/kit_content.h"
#include "content/mini_map_content.h"
#include "content/people_content.h"
#include "content/reward_badges.h"
#include "content/sounds.h"
#include "content/touch_controls_content.h"
#include "content/ui_kit.h"
#include "flow/game_controller.h"
#include "flow/scene_link.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_source.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/kit/kit_event_hub.h"
#include "platform/kit/kit_health_display.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/text.h"
#include "player/shooter_mobile_input.h"
#include "player/shooter_player.h"

namespace dt {

namespace {

using ui::on;

// Made on the first call and kept for the rest of the program, so building the scene again reuses
// the same blueprints. The kit templates and the cyclist both draw on this one set.
const EnemyTemplates& enemyTemplates()
{
    static const EnemyTemplates templates = makeEnemyTemplates();
    return templates;
}

// Its first call runs enemyTemplates() as well, so the enemy set is complete before the kit set
// that takes it as input, and is destroyed after it.
const KitTemplates& kitTemplates()
{
    static const KitTemplates templates = makeKitTemplates(enemyTemplates());
    return templates;
}

// Who stands where in the district. The first zombie is close enough to come
// for the player at once, yet starts far enough off to give him a few seconds
// to find his feet (the player starts at the origin); the cyclist rides straight ahead, the rest wait
// around the corners (police within 50 units, or they would be removed at once).
struct Placement {
    enum Kind { Zombie, Enemy, Police } kind;
    glm::vec3 position;
    // Degrees about the y axis; buildDistrict turns them into a rotation.
    float yaw;
};

constexpr Placement placements[] = {
    {Placement::Zombie, {0, 0, 12}, 180},   {Placement::Zombie, {-24, 0, 18}, 90},
    {Placement::Zombie, {26, 0, -12}, 270}, {Placement::Enemy, {-30, 0, 34}, 120},
    {Placement::Enemy, {32, 0, 30}, 220},   {Placement::Police, {28, 0, 36}, 200},
    {Placement::Police, {-30, 0, -28}, 45},
};

// Straight ahead of the player's start along z; the end point lies 10 units further on, so on a
// straight walk the cyclist's starting place comes first.
constexpr glm::vec3 cyclistPosition{0, 0, 30};
constexpr glm::vec3 endPointPosition{0, 0, 40};
constexpr glm::vec3 informerPosition{-6, 0, -8};

void buildDistrict(GameController& controller)
{
    World& world = controller.world();
    SceneObject& district = world.create("Environment");
    buildCityBlocks(district);
    const KitTemplates& kit = kitTemplates();
    for (const Placement& p : placements) {
        const TemplateRef& blueprint = p.kind == Placement::Zombie  ? kit.zombie
                                       : p.kind == Placement::Enemy ? kit.enemy
                                                                    : kit.police;
        instantiate(world, *blueprint, Pose{p.position, fromEulerDegrees({0, p.yaw, 0})}, &district);
    }
    buildInformer(world, informerPosition, &district);
    SceneObject& endPoint = buildEndPoint(world, endPointPosition, &district);
    buildCyclistGangster(enemyTemplates(), endPoint, Pose{cyclistPosition, fromEulerDegrees({0, -90, 0})}, &district);
    controller.Environment = district;
}

void buildCameras(ShooterPlayer& player)
{
    SceneObject& playerCamera = player.world().create("PlayerCamera");
    playerCamera.transform().setPosition({0, 3, -5});
    playerCamera.add<Camera>().isMain = true;
    auto& follow = playerCamera.add<ThirdPersonCamera>();
    follow.target = player.object();
    // Far and high enough that the fighters around the player show.
    follow.defaultDistance = 4.0f;
    follow.height = 2.2f;
    follow.distanceScale = 1.6f;
    follow.framingHeight = 0.6f;
    follow.shoulderOffset = 0.7f;
    follow.seeThroughTags = peopleTags();
    player.PlayerCamera = playerCamera;
}

void buildHud(GameController& controller, ShooterPlayer& player)
{
    SceneObject& hud = ui::canvas(controller.world(), "KitHud");
    // The controls a result panel lets go of.
    controller.PlayerControls = hud.add<CanvasGroup>();
    coinBadge(hud, {-560, 320}, 48).setName("CoinIcon");
    controller.displayScore = ui::text("displayScore", hud, {-450, 320}, {160, 48}, "0");
    ui::image("HealthBack", hud, healthBarCentre, healthBarSize, {0.1f, 0.1f, 0.1f, 0.8f}).pointerTarget = false;
    Image& health = ui::image("HealthFillBar", hud, healthBarCentre, healthFillSize, {0.85f, 0.15f, 0.15f, 1.0f});
    health.pointerTarget = false;
    hud.add<KitHealthDisplay>().fill = health;
    ui::text("Goal", hud, {0, 320}, {700, 40}, "Bring the cyclist down, then reach his end point", 24);
    ui::button("PauseButton", hud, {600, 214}, "II", on(controller, "PauseButton"), {72, 72});

    // The joystick feeds the movement axes the kit's mobile input reads.
    buildTouchPads(hud);
    ui::button("PunchBtn", hud, {400, -260}, "Punch", on(player, "OnPointerClick_punch"), {150, 110});
    ui::button("AimBtn", hud, {560, -100}, "Aim", on(player, "ToggleAiming"), {120, 90});
    ui::button("GrenadeBtn", hud, {420, -110}, "Grenade", on(player, "ThrowGrenade"), {130, 90});
    SceneObject& fire = ui::rect("FireBtn", hud, {560, -260}, {140, 140});
    fire.add<Image>().colour = {0.9f, 0.25f, 0.2f, 1.0f};
    auto& hold = fire.add<HoldButton>();
    hold.onPress.push_back(on(player, "FireDown"));
    hold.onRelease.push_back(on(player, "FireUp"));
    ui::text("Label", fire, {0, 0}, {140, 140}, "Fire", 30).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    buildKitMiniMap(hud, player.object());
}

// Either ending offers the menu or another go at the district.
SceneObject& resultPanel(SceneObject& panels, GameController& controller, const char* name, const char* heading)
{
    SceneObject& panel = ui::screenPanel(name, panels);
    guardPresses(panel);
    ui::text("Heading", panel, {0, 200}, {800, 80}, heading, 48);
    ui::button("Home", panel, {-200, -150}, "Home", on(controller, "GoToMenu"));
    auto& again = ui::button("Again", panel, {200, -150}, "Again", {});
    auto& link = again.object().add<SceneLink>();
    link.scene = scene::kitDistrict;
    again.onClick.push_back(on(link, "Load"));
    panel.setActive(false);
    return panel;
}

void buildPanels(GameController& controller)
{
    SceneObject& panels = ui::canvas(controller.world(), "Panels", nullptr, 10);
    controller.CompletePanel = resultPanel(panels, controller, "CompletePanel", "District cleared");
    controller.FailPanel = resultPanel(panels, controller, "FailPanel", "Wasted");

    SceneObject& pause = ui::screenPanel("pausePanel", panels);
    guardPresses(pause);
    ui::text("Heading", pause, {0, 200}, {600, 70}, "Paused", 44);
    ui::button("Resume", pause, {-200, 0}, "Resume", on(controller, "ResumeButton"));
    ui::closeButton(pause, {590, 250}, on(controller, "ResumeButton"));
    ui::button("Home", pause, {200, 0}, "Home", on(controller, "GoToMenu"));
    pause.setActive(false);
    controller.pausePanel = pause;

    SceneObject& loading = ui::screenPanel("LoadingPanel", panels, {0, 0, 0, 1});
    ui::text("Loading", loading, {0, 0}, {600, 80}, "Loading...", 40);
    loading.setActive(false);
    controller.LoadingPanel = loading;
}

void buildSound(GameController& controller)
{
    SceneObject& sound = controller.world().create("Sound");
    controller.GameMusic = soundSource("GameMusic", sound, "music", 32.0f, true);
    controller.GameMusic->setPlayOnEnable(true);
}

} // namespace

void addKitSceneEntry(SceneObject& panel, glm::vec2 position)
{
    auto& entry = ui::button("KitDistrictBtn", panel, position, "Street Fight", {});
    // Same two steps as the Again button in resultPanel: the link lives on the button, so the
    // binding and its target go together.
    auto& link = entry.object().add<SceneLink>();
    link.scene = scene::kitDistrict;
    entry.onClick.push_back(on(link, "Load"));
}

void buildKitScene(World& world)
{
    auto& controller = world.create("GameController").add<GameController>();
    world.create("KitEventHub").add<KitEventHub>();
    buildDistrict(controller);
    ShooterPlayer& player = buildKitPlayer(world, kitTemplates(), {0, 0, 0});
    world.create("MobileInput").add<ShooterMobileInput>();
    buildCameras(player);
    buildHud(controller, player);
    buildPanels(controller);
    buildSound(controller);
    keepThumbSize(controller.PlayerControls->object());
}

} // namespace dt
