#include "content/vehicle_scene.h"

#include "content/player_content.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "content/touch_controls_content.h"
#include "content/ui_kit.h"
#include "content/vehicle_content.h"
#include "flow/beam_fade.h"
#include "flow/game_controller.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/character/chase_camera.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_input.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/show_while_active.h"
#include "platform/ui/button.h"
#include "platform/ui/drive_pedals.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "vehicles/bike_components.h"
#include "vehicles/car_component.h"
#include "vehicles/drive_vehicleee.h"
#include "vehicles/gear_box_value.h"
#include "vehicles/gear_lever.h"
#include "vehicles/level_vehicle_marker.h"
#include "vehicles/spawn_random_vehicle.h"

#include <fmt/format.h>

namespace dt {

namespace {

using ui::on;

HoldButton& pedal(const std::string& name, SceneObject& canvas, glm::vec2 position, glm::vec2 size,
                  const std::string& label, glm::vec4 colour)
{
    SceneObject& o = ui::rect(name, canvas, position, size);
    o.add<Image>().colour = colour;
    ui::text("Label", o, {0, 0}, size, label, 30).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    return o.add<HoldButton>();
}

SceneObject& exitButton(const std::string& name, SceneObject& canvas)
{
    // Made without an operation; addDriving adds one for each character that can drive.
    SceneObject& o = ui::button(name, canvas, {560, 120}, "Exit", {}, {120, 72}).object();
    // Shown by the vehicle's ground check once it stands on something.
    o.setActive(false);
    return o;
}

SceneObject& vehicleCameraObject(World& world, const std::string& name)
{
    SceneObject& o = world.create(name);
    auto& camera = o.add<Camera>();
    camera.isMain = true;
    camera.depth = 2;
    o.setActive(false);
    return o;
}

// --- animation ---

Condition above(const char* parameter, float value) { return {parameter, ConditionMode::Greater, value}; }

// Clips of one sequence: each plays while its status holds and gives way to
// the next when the status moves on; the last returns to walking.
void addSequence(AnimatorLayer& base, const char* status, const char* flag,
                 const std::vector<std::pair<const char*, float>>& clips, int loopingClip)
{
    // Adds only the ways out of each clip and from one to the next; nothing here leads into the
    // first clip.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // loopingClip counts from 1, like the status values: 4 in the car sequence makes the
        // fourth clip, "Seated", loop.
        AnimationState s{clips[i].first, clips[i].second, static_cast<int>(i) + 1 == loopingClip};
        if (i + 1 < clips.size())
            s.transitions.push_back(Transition{clips[i + 1].first, {above(status, static_cast<float>(i) + 1.5f)}});
        else
            s.transitions.push_back(Transition{"Locomotion", {{flag, ConditionMode::IfNot}}, true, 1.0f});
        base.states.push_back(std::move(s));
    }
}

// --- placing vehicles ---

// Along the kerbs of the outer streets, off the mission routes, clear of the
// traffic lanes.
constexpr ParkedVehicle streetVehicles[] = {
    {false, 1, {-114.4f, 0, -30}, 0},   {false, 2, {-125.6f, 0, 20}, 180},  {false, 3, {-114.4f, 0, 70}, 0},
    {false, 4, {-90, 0, -114.4f}, 90},  {false, 5, {114.4f, 0, -90}, 0},    {false, 2, {-125.6f, 0, -80}, 180},
    {false, 1, {-95, 0, -125.6f}, -90}, {false, 3, {125.6f, 0, -100}, 180}, {true, 1, {-114.4f, 0, 0}, 0},
    {true, 2, {-125.6f, 0, -50}, 180},  {true, 3, {-114.4f, 0, 100}, 0},    {true, 4, {-100, 0, -114.4f}, 90},
    {true, 5, {114.4f, 0, -70}, 0},
};

SceneObject* place(const ParkedVehicle& p, SceneObject& parent)
{
    World& world = parent.world();
    TemplateRef blueprint = p.bike ? bikeTemplate(p.model) : carTemplate(p.model);
    if (!blueprint) {
        world.engine().log().write(
            fmt::format("No template for {} model {}; not placed", p.bike ? "bike" : "car", p.model));
        return nullptr;
    }
    return &instantiate(world, *blueprint, Pose{p.position, fromEulerDegrees({0, p.yaw, 0})}, &parent);
}

// A blue column over the level's own vehicle, seen down the street, while it
// waits for the player.
void markLevelVehicle(SceneObject& vehicle)
{
    SceneObject& marker = vehicle.world().create("LevelVehicleMarker", &vehicle);
    const glm::vec4 blue{0.25f, 0.55f, 1.0f, 0.45f};
    RenderShape& column = shape(marker, ShapeKind::Cylinder, {0.8f, 8, 0.8f}, blue, {0, 6.5f, 0});
    column.castShadow = false;
    marker.add<BeamFade>().beam = column;
    shape("Ring", marker, ShapeKind::Cylinder, {4, 0.05f, 4}, {0, 0.03f, 0}, blue).castShadow = false;
    vehicle.add<LevelVehicleMarker>().marker = marker;
}

// A level's drop-off, which a car drives through: across the whole street.
void finishGate(SceneObject& level, glm::vec3 position)
{
    SceneObject& point = buildCompletePoint(level.world(), position, &level);
    point.transform().setLocalScale({6.0f, 1.0f, 2.0f});
}

// Above the pedals: the gear lever, which the car's gearbox moves, and the
// icon of the gear it is in.
void gearBox(SceneObject& carCanvas)
{
    SceneObject& lever = ui::rect("GearLever", carCanvas, {460, -80}, {40, 120});
    lever.add<Image>().colour = {0.15f, 0.15f, 0.15f, 0.7f};
    auto& slot = lever.add<Scrollbar>();
    slot.interactable = false;
    slot.direction = ControlDirection::TopToBottom;
    auto& gear = carCanvas.add<GearBoxValue>();
    gear.gearSlider = slot;
    gear.GearSprite = ui::text("GearSprite", carCanvas, {540, -80}, {80, 60}, "D", 40).object();
    gear.ReverseSprite = ui::text("ReverseSprite", carCanvas, {540, -80}, {80, 60}, "R", 40).object();
    gear.ReverseSprite->setActive(false);
    carCanvas.add<GearLever>().lever = slot;
}

} // namespace

VehicleHud buildVehicleHud(GameController& c, SceneObject& playerCanvas, SceneObject& carCanvas,
                           SceneObject& bikeCanvas, SceneObject& playerCamera, SceneObject* footControls)
{
    World& world = c.world();
    // The on-foot controls go with the on-foot HUD: no fists or fire buttons
    // over the pedals, nor under the target camera's preview.
    if (footControls)
        playerCanvas.add<ShowWhileActive>().shown = *footControls;
    VehicleHud hud;
    hud.playerCanvas = &playerCanvas;
    hud.carCanvas = &carCanvas;
    hud.bikeCanvas = &bikeCanvas;
    hud.playerCamera = &playerCamera;

    const glm::vec4 go{0.3f, 0.85f, 0.35f, 1};
    const glm::vec4 stop{0.9f, 0.3f, 0.25f, 1};
    const glm::vec4 steer{0.85f, 0.85f, 0.85f, 0.9f};
    auto& carPedals = carCanvas.add<DrivePedals>();
    carPedals.throttle = pedal("CarRaceBtn", carCanvas, {540, -250}, {150, 150}, "Go", go);
    carPedals.brake = pedal("CarBreakBtn", carCanvas, {370, -270}, {130, 110}, "Brake", stop);
    carPedals.steerLeft = pedal("CarLeftBtn", carCanvas, {-540, -250}, {140, 140}, "<", steer);
    carPedals.steerRight = pedal("CarRightBtn", carCanvas, {-380, -250}, {140, 140}, ">", steer);
    c.CarRaceBtn = carPedals.throttle->object();
    c.CarBreakBtn = carPedals.brake->object();
    c.CarOutBtn = exitButton("CarOutBtn", carCanvas);
    gearBox(carCanvas);

    auto& bikePedals = bikeCanvas.add<DrivePedals>();
    bikePedals.throttle = pedal("BikeRaceBtn", bikeCanvas, {540, -250}, {150, 150}, "Go", go);
    bikePedals.brake = pedal("BikeBreakBtn", bikeCanvas, {370, -270}, {130, 110}, "Brake", stop);
    bikePedals.steerLeft = pedal("BikeLeftBtn", bikeCanvas, {-540, -250}, {140, 140}, "<", steer);
    bikePedals.steerRight = pedal("BikeRightBtn", bikeCanvas, {-380, -250}, {140, 140}, ">", steer);
    c.BikeOutBtn = exitButton("BikeOutBtn", bikeCanvas);

    hud.getInVehicle =
        &ui::hidden(ui::button("GetInCarBtn", playerCanvas, {400, 40}, "Get in", {}, {180, 72}).object());
    hud.getOnBike = &ui::hidden(ui::button("GetOnBikeBtn", playerCanvas, {400, 40}, "Ride", {}, {180, 72}).object());
    placeVehicleButton(*hud.getInVehicle);
    placeVehicleButton(*hud.getOnBike);

    hud.vehicleCamera = &vehicleCameraObject(world, "VehicleCamera");
    hud.vehicleCamera->add<ChaseCamera>();
    hud.bikeCamera = &vehicleCameraObject(world, "BikeCamera");
    // Closer in than a car's: a bike is small and its rider leans into view.
    // It aims at his helmet (so high above the rider's seat), so that however
    // far it trails at speed the helmet stays mid-screen, below the objective
    // arrow.
    ChaseCamera& bikeView = hud.bikeCamera->add<ChaseCamera>();
    bikeView.distance = 4.5f;
    bikeView.height = 3.0f;
    bikeView.lookAtHeight = 0.95f;
    bikeView.followRate = 6.0f;
    return hud;
}

// Call it once for each playable character, after its controller, input, rigid body and collider
// have been added: they are fetched from the player here and not looked up again.
void addDriving(SceneObject& player, const PlayerCharacter& character, const VehicleHud& hud)
{
    auto& drive = player.add<DriveVehicleee>();
    // A character without a body or a figure model is accepted; the matching reference then keeps
    // its default.
    if (character.body)
        drive.m_Animator = character.body->get<Animator>();
    drive._onFootController = player.get<ThirdPersonController>();
    drive._onFootInput = player.get<ThirdPersonInput>();
    drive._rigidbody = player.get<RigidBody>();
    drive._capsuleCollider = player.get<Collider>();
    if (character.figure.model)
        drive.PlayerMeshes = *character.figure.model;
    drive.getInVehicle = hud.getInVehicle;
    drive.getOnBike = hud.getOnBike;
    drive.openDoor = soundSource("DoorOpen", player, "DoorOpen", 0.4f);
    drive.closeDoor = soundSource("DoorClose", player, "DoorClose", 0.3f);
    drive.playerCamera = hud.playerCamera;
    drive.vehicleCamera = hud.vehicleCamera;
    drive.PlayerCanvas = hud.playerCanvas;
    drive.CarCanvas = hud.carCanvas;
    drive.bikeCamera = hud.bikeCamera;
    drive.bikeCanvas = hud.bikeCanvas;

    // Every character's sequence hears the shared buttons; only the one in play acts.
    const std::pair<SceneObject*, const char*> buttons[] = {
        {hud.getInVehicle, "GetInCarBtn"},
        {hud.getOnBike, "GetOnBikeBtn"},
        {hud.carCanvas ? hud.carCanvas->find("CarOutBtn") : nullptr, "GetOutCar"},
        {hud.bikeCanvas ? hud.bikeCanvas->find("BikeOutBtn") : nullptr, "GetOffBike"},
    };
    // A missing canvas, object or Button is skipped quietly, so a partial HUD still works.
    // Operations are appended, which lets several characters share one button, but a second call
    // for the same player would add its own twice.
    for (auto [object, operation] : buttons)
        if (Button* b = object ? object->get<Button>() : nullptr)
            b->onClick.push_back(on(drive, operation));
}

void addVehicleAnimation(AnimatorController& controller)
{
    controller.parameters.push_back({param::CarStatus, ParameterType::Float});
    controller.parameters.push_back({param::BikeStatus, ParameterType::Float});
    controller.parameters.push_back({param::DriveCar, ParameterType::Bool});
    controller.parameters.push_back({param::DriveBike, ParameterType::Bool});
    if (controller.layers.empty())
        return;
    AnimatorLayer& base = controller.layers.front();
    addSequence(base, "CarStatus", "DriveCar",
                {{"Drive Car", 0.8f},
                 {"Climb In", 1.0f},
                 {"Roll Door", 0.6f},
                 {"Seated", 1.0f},
                 {"Climb Out", 1.0f},
                 {"Close Door", 0.7f}},
                4);
    // The dismount walks him to the handle point only while 0.4 < t <= 0.5:
    // a long clip gives that window time to get him clear of the bike.
    addSequence(base, "BikeStatus", "DriveBike", {{"Drive Bike", 1.0f}, {"Riding", 1.0f}, {"Dismount", 3.2f}}, 2);
}

void placeStreetVehicles(SceneObject& environment)
{
    World& world = environment.world();
    SceneObject& parked = world.create("ParkedVehicles", &environment);
    for (const ParkedVehicle& p : streetVehicles)
        place(p, parked);
    // One kerb space holds whichever car happens to be parked there.
    SceneObject& space = world.create("RandomParkedCar", &parked);
    space.transform().setPose({{125.6f, 0, 40}, fromEulerDegrees({0, 180, 0})});
    auto& spawner = space.add<SpawnRandomVehicle>();
    spawner.SpawnPoint = space;
    for (int model = 1; model <= 5; ++model)
        if (TemplateRef car = carTemplate(model))
            spawner.SpawnObjects.push_back(car);
}

void placeLevelVehicles(int level, SceneObject& levelRoot)
{
    const MissionLevel& row = missionLevel(level);
    for (const ParkedVehicle& parked : row.vehicles) {
        SceneObject* vehicle = place(parked, levelRoot);
        if (!vehicle)
            continue;
        if (parked.bike) {
            vehicle->setName(fmt::format("Level{}Bike", level));
            vehicle->get<BikeComponents>()->LevelBike = true;
        } else {
            vehicle->setName(fmt::format("Level{}Car", level));
            vehicle->get<CarComponent>()->LevelCar = true;
        }
        markLevelVehicle(*vehicle);
    }
    if (row.dropOff.placed)
        finishGate(levelRoot, row.dropOff.position);
}

} // namespace dt
