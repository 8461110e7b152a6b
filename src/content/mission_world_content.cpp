#include "content/mission_world_content.h"

#include "content/animator_kit.h"
#include "content/city_blocks.h"
#include "content/dialogue_content.h"
#include "content/enemy_content.h"
#include "content/mission_parts.h"
#include "content/people_content.h"
#include "content/phone_content.h"
#include "content/player_content.h"
#include "content/shapes.h"
#include "content/vehicle_content.h"
#include "flow/arrival_call.h"
#include "flow/beam_fade.h"
#include "flow/destroy_objectss.h"
#include "flow/game_controller.h"
#include "flow/hitand_run.h"
#include "flow/level_objects_control.h"
#include "flow/player_ride.h"
#include "flow/range_detector.h"
#include "flow/show_in_mode.h"
#include "flow/squad_recall.h"
#include "flow/water_collision_detect.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/bike/bike_controller.h"
#include "platform/car/car_controller.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"

#include <fmt/format.h>

#include <string>

namespace dt {

namespace {

constexpr float policeRange = 40.0f;
constexpr float policeCarRange = 80.0f;
const glm::vec4 checkpointColour{0.2f, 0.85f, 1.0f, 0.35f};
const glm::vec4 finishColour{1.0f, 0.85f, 0.1f, 0.4f};

// A beacon seen from blocks away, and on the road a pad covering exactly
// the ground its trigger box covers: where it shows is where it counts.
void beacon(SceneObject& point, glm::vec4 colour, glm::vec2 footprint)
{
    RenderShape& column = shape(point, ShapeKind::Cylinder, {3, 30, 3}, colour, {0, 15, 0});
    column.castShadow = false;
    point.add<BeamFade>().beam = column;
    shape("Pad", point, ShapeKind::Box, {footprint.x, 0.05f, footprint.y}, {0, 0.03f, 0}, colour).castShadow = false;
}

constexpr glm::vec3 finishBox{14, 4, 6};
// Across the whole width of the road.
constexpr glm::vec3 checkpointBox{14, 4, 14};

// --- checkpoint routes ---

SceneObject& finishPoint(glm::vec3 position, SceneObject& level)
{
    SceneObject& finish = at("CompletePoint", position, level);
    finish.setTag(tag::CompletePoint);
    trigger(finish, boxShape(finishBox, {0, finishBox.y / 2, 0}));
    beacon(finish, finishColour, {finishBox.x, finishBox.z});
    return finish;
}

// Only the first checkpoint shows; each one passed shows the next.
void buildRoute(const MissionLevel& route, SceneObject& level)
{
    SceneObject* next = &finishPoint(route.routeFinish.position, level);
    next->setActive(false);
    for (auto it = route.checkpoints.rbegin(); it != route.checkpoints.rend(); ++it) {
        SceneObject& point = at("Checkpoint", *it, level);
        trigger(point, boxShape(checkpointBox, {0, checkpointBox.y / 2, 0}));
        beacon(point, checkpointColour, {checkpointBox.x, checkpointBox.z});
        point.add<DestroyObjectss>().NextPoint = *next;
        next->setActive(false);
        next = &point;
    }
    next->setActive(true);
}

// --- level objects ---

std::shared_ptr<const AnimatorController> gateController()
{
    static const auto controller = anim::shared(
        {{param::GateOpen, ParameterType::Bool}},
        {anim::baseLayer({anim::state("Shut", 1.0f, true, {anim::when("Open", {anim::is(param::GateOpen)})}),
                          anim::state("Open", 1.0f, true)})});
    return controller;
}

SceneObject& levelObject(const char* name, const char* tag, glm::vec3 position, SceneObject& level)
{
    SceneObject& o = at(name, position, level);
    o.setTag(tag);
    trigger(o, sphereShape(0.8f, {0, 0.8f, 0}));
    return o;
}

// The informer's level: the briefcase, the informer who talks after three shoves, the
// gate on the way to the final point and cash along the street.
void buildInformerLevel(const MissionWorldParts& parts, SceneObject& level)
{
    SceneObject& briefcase = levelObject("Briefcase", "Briefcase", {0, 0, 12}, level);
    shape(briefcase, ShapeKind::Box, {0.5f, 0.35f, 0.12f}, {0.35f, 0.2f, 0.1f, 1.0f}, {0, 0.2f, 0});

    SceneObject& informer = at("Informer", {6, 0, 30}, level);
    informer.setTag(tag::Informer);
    informer.add<Collider>(capsuleShape(0.35f, 1.8f, Axis::Y, {0, 0.9f, 0}));
    trigger(informer, sphereShape(1.3f, {0, 1.0f, 0}));
    Outfit informerLook = pedestrianOutfit(7);
    // A pale coat that stands out by the marked spot.
    informerLook.top = {0.85f, 0.8f, 0.7f, 1.0f};
    buildHumanoid(informer, {informerLook, PersonMotions::Still});
    informer.add<HitandRun>();

    SceneObject& gate = levelObject("Gate", "Gate", {-30, 0, 45}, level);
    shape(gate, ShapeKind::Box, {8, 0.3f, 0.3f}, {0.9f, 0.2f, 0.15f, 1.0f}, {0, 1.1f, 0});
    gate.add<Animator>(gateController());

    for (int i = 0; i < 3; ++i)
        instantiate(level.world(), *parts.pickups->cash, Pose{{-4.0f, 0.6f, 18.0f + 6.0f * i}, {1, 0, 0, 0}}, &level)
            .setName("LevelCash");
}

// Arrows toward where the level's car waits; touching one removes it.
// Green chevrons at waist height, each pointing at the level's car, which
// the player walking past takes away.
void buildCarPointers(SceneObject& level, glm::vec3 first, glm::vec3 car)
{
    const glm::vec4 green{0.2f, 1.0f, 0.4f, 0.9f};
    constexpr float armHalf = 0.35f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at = first + glm::vec3(0, 0, 2.5f * static_cast<float>(i));
        SceneObject& pointer = levelObject("CarPointer", "CarPointer", at, level);
        glm::vec3 toCar = car - at;
        toCar.y = 0.0f;
        if (glm::length(toCar) > 0.1f)
            pointer.transform().setRotation(lookRotation(glm::normalize(toCar)));
        for (const float side : {-1.0f, 1.0f}) {
            SceneObject& arm = child("Arm", pointer, {side * armHalf, 1.2f, -armHalf});
            arm.transform().setLocalEulerAngles({0, -side * 45.0f, 0});
            shape(arm, ShapeKind::Box, {0.16f, 0.16f, 2.0f * armHalf * 1.414f + 0.16f}, green).castShadow = false;
        }
    }
}

// The last level: walking up to the meeting point brings the three bosses out.
void buildMeetingPoint(const MissionWorldParts& parts, SceneObject& level)
{
    World& world = level.world();
    SceneObject& hideout = at("BossHideout", {0, 0, 36}, level);
    // Only a sight to head for: nothing is triggered there.
    beacon(hideout, {0.9f, 0.2f, 0.2f, 0.35f}, {6, 6});
    hideout.setActive(false);

    SceneObject& meeting = at("MeetingPoint", {0, 0, 22}, level);
    constexpr glm::vec3 meetingBox{14, 4, 4};
    trigger(meeting, boxShape(meetingBox, {0, meetingBox.y / 2, 0}));
    beacon(meeting, checkpointColour, {meetingBox.x, meetingBox.z});
    auto& checkpoint = meeting.add<DestroyObjectss>();
    checkpoint.NextPoint = hideout;
    const std::pair<const TemplateRef*, glm::vec3> bosses[] = {
        {&parts.enemies->gangsterFighter, {-5, 0, 34}},
        {&parts.enemies->gangsterGunman, {5, 0, 35}},
        {&parts.enemies->gangsterGunman, {0, 0, 38}},
    };
    for (auto [blueprint, position] : bosses) {
        SceneObject& boss = instantiate(world, **blueprint, Pose{position, fromEulerDegrees({0, 180, 0})}, &level);
        boss.setActive(false);
        checkpoint.Level2Gangsters.emplace_back(boss);
    }
}

// A level "before they close the net": as it starts a ring of officers
// drops round the player.
void closeTheNet(SceneObject& level, LevelObjectsControl& spawner)
{
    World& world = level.world();
    world.create("PoliceRing", &level).add<ArrivalCall>().onArrive.push_back(Binding{spawner, "SpawnPoliceMan", {}});
}

// The scene's root of each mission level, with its row of the table.
template <class Build>
void forEachLevel(const GameController& c, Build build)
{
    for (int i = 0; i < missionLevelCount; ++i)
        if (SceneObject* level = entryAt(c.levels, i))
            build(missionLevel(i), *level);
}

// --- the city ---

// Where the level's police car may turn up: kerbs round the middle blocks.
std::vector<Ref<SceneObject>> policeSpawnPoints(SceneObject& environment)
{
    SceneObject& points = environment.world().create("PoliceSpawnPoints", &environment);
    std::vector<Ref<SceneObject>> out;
    const glm::vec3 kerbs[] = {{-64, 0, 30}, {64, 0, -30}, {30, 0, 64}, {-30, 0, -64}};
    for (std::size_t i = 0; i < std::size(kerbs); ++i)
        out.emplace_back(at(fmt::format("PoliceSpawnPoint{}", i), kerbs[i], points));
    return out;
}

// Along the east edge of the city; falling in ends the level.
void buildCanal(SceneObject& environment)
{
    SceneObject& water = at("Water", {canalCentreX, -0.45f, 0}, environment);
    trigger(water, boxShape({canalWidth, 3, 600}, {0, 1.0f, 0}));
    shape(water, ShapeKind::Plane, {canalWidth, 0, 600}, {0.15f, 0.35f, 0.6f, 0.9f}, {0, 0.5f, 0}).castShadow = false;
    water.add<WaterCollisionDetect>();
}

// Gangsters hang about street corners in the open world; taking one down is a
// crime that brings the police.
void buildOpenWorldCorners(const MissionWorldParts& parts)
{
    World& world = parts.environment->world();
    SceneObject& corners = world.create("OpenWorldCorners", parts.environment);
    const std::pair<const TemplateRef*, glm::vec3> loiterers[] = {
        {&parts.enemies->gangsterFighter, {-53, 0, 53}},   {&parts.enemies->gangsterFighter, {-56, 0, 58}},
        {&parts.enemies->gangsterGunman, {53, 0, -53}},    {&parts.enemies->gangsterFighter, {67, 0, 113}},
        {&parts.enemies->gangsterGunman, {-113, 0, -67}},  {&parts.enemies->gangsterFighter, {113, 0, 67}},
        {&parts.enemies->gangsterFighter, {-67, 0, -113}},
    };
    for (auto [blueprint, position] : loiterers)
        instantiate(world, **blueprint, Pose{position, fromEulerDegrees({0, 45, 0})}, &corners);
    auto& shown = world.create("OpenWorldOnly", parts.environment).add<ShowInMode>();
    shown.mode = mode::openWorld;
    shown.objects.emplace_back(corners);
}

// --- the player's vehicles ---

// A car counts while the player drives it, a motorbike while someone rides it.
PlayerRide rideOf(const SceneObject& entering)
{
    if (const CarController* car = entering.getInParent<CarController>(true);
        car && car->enabled() && car->playerControl)
        return PlayerRide::Car;
    if (const BikeController* bike = entering.getInParent<BikeController>(true); bike && bike->enabled())
        return PlayerRide::Bike;
    return PlayerRide::None;
}

// The level's police car: a parked saloon with a light bar, leaving like an
// officer once the player is out of its range.
TemplateRef policeCarTemplate()
{
    static const TemplateRef police = makeTemplate("PoliceCar", [](SceneObject& root) {
        carTemplate(1)->build(root);
        shape("LightBar", root, ShapeKind::Box, {1.2f, 0.15f, 0.3f}, {0, 1.55f, 0}, {0.2f, 0.3f, 1.0f, 1.0f});
        SceneObject& range = root.world().create("RangeDetector", &root);
        ownKinematicBody(range);
        // It turns up at a kerb round the middle blocks, wherever the crime
        // was: wide enough that a player near the middle is inside it, so
        // driving off removes it.
        trigger(range, sphereShape(policeCarRange, {0, 1, 0}));
        range.add<RangeDetector>();
        // A kerb the player never comes near would keep it, and the
        // spawner's one car, there for good.
        root.add<SquadRecall>();
    });
    return police;
}

// --- what every character carries ---

void equipCharacter(SceneObject& player, const MissionWorldParts& parts,
                    const std::vector<Ref<SceneObject>>& policeSpots)
{
    // Walking into the hit-and-run target counts as a hit.
    SceneObject& bumper = at("HitAndRunBumper", {}, player);
    bumper.setTag(tag::HitAndRun);
    bumper.transform().setLocalPosition({0, 1.0f, 0.6f});
    ownKinematicBody(bumper);
    trigger(bumper, sphereShape(0.3f));

    SceneObject& sensor = at("LevelObjectsControl", {}, player);
    ownKinematicBody(sensor);
    trigger(sensor, capsuleShape(0.7f, 2.0f, Axis::Y, {0, 1.0f, 0}));
    auto& objects = sensor.add<LevelObjectsControl>();
    objects.CashTemplateAnim = parts.pickups->cashAnim;
    objects.SpawnObject = parts.squadOfficer;
    objects.PoliceCar = policeCarTemplate();
    objects.PoliceSpawnPoints = policeSpots;
}

} // namespace

TemplateRef makePoliceSquadOfficer(const EnemyTemplates& enemies)
{
    return makeTemplate("PoliceSquadOfficer", [officer = enemies.policeOfficer](SceneObject& root) {
        officer->build(root);
        SceneObject& range = root.world().create("RangeDetector", &root);
        ownKinematicBody(range);
        trigger(range, sphereShape(policeRange, {0, 1, 0}));
        range.add<RangeDetector>();
        // The squad radios for a car; the spawner keeps it to one at a time.
        if (LevelObjectsControl* spawner = LevelObjectsControl::Instance.get())
            root.add<ArrivalCall>().onArrive.push_back(Binding{*spawner, "SpawnPoliceCar", {}});
    });
}

void buildMissionWorld(const MissionWorldParts& parts)
{
    setPlayerRideProbe(rideOf);
    GameController& c = *parts.controller;
    // A pass each, so every kind of object is made in the order of the levels.
    forEachLevel(c, [](const MissionLevel& row, SceneObject& level) {
        if (row.routeFinish.placed)
            buildRoute(row, level);
    });
    forEachLevel(c, [](const MissionLevel& row, SceneObject& level) {
        if (row.carPointers.placed && !row.vehicles.empty())
            buildCarPointers(level, row.carPointers.position, row.vehicles.front().position);
    });
    forEachLevel(c, [&](const MissionLevel& row, SceneObject& level) {
        if (row.informer)
            buildInformerLevel(parts, level);
    });
    if (SceneObject* level = entryAt(c.levels, lastLevel))
        buildMeetingPoint(parts, *level);

    buildCanal(*parts.environment);
    buildOpenWorldCorners(parts);

    const std::vector<Ref<SceneObject>> policeSpots = policeSpawnPoints(*parts.environment);
    for (const Ref<SceneObject>& player : c.players)
        if (SceneObject* p = player.get())
            equipCharacter(*p, parts, policeSpots);

    const SelectedCharacter selected = selectedCharacter(c);
    if (selected.player)
        if (SceneObject* sensor = selected.player->find("LevelObjectsControl"))
            forEachLevel(c, [&](const MissionLevel& row, SceneObject& level) {
                if (row.policeRing)
                    closeTheNet(level, *sensor->get<LevelObjectsControl>());
            });
    buildPhone(c, *parts.hud, *parts.panels, selected);
    buildBriefingCall(c, {parts.hud, parts.carHud, parts.bikeHud}, selected);
}

} // namespace dt
