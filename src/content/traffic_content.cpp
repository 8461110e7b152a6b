#include "content/traffic_content.h"

#include "content/animator_kit.h"
#include "content/city_blocks.h"
#include "content/enemy_content.h"
#include "content/people_content.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "content/vehicle_content.h"
#include "enemies/destroy_wasted_object.h"
#include "enemies/enemy_states.h"
#include "enemies/human_ai.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"
#include "platform/traffic/pedestrian_controller.h"
#include "platform/traffic/pedestrian_traffic_ai.h"
#include "platform/traffic/street_network.h"
#include "platform/traffic/street_population.h"
#include "platform/traffic/street_random.h"
#include "platform/traffic/traffic_anti_roll_bar.h"
#include "platform/traffic/traffic_car_drive.h"
#include "platform/traffic/traffic_lane_ai.h"
#include "player/melee_attcks.h"
#include "vehicles/car_component.h"

#include <fmt/format.h>

#include <algorithm>

namespace dt {

namespace {

using namespace anim;

constexpr float trafficChassisHeight = 0.6f;
constexpr float bodyRadius = 0.35f;
constexpr float bodyHeight = 1.8f;

// Passers-by come in this many looks: clothes, hair, height and build.
constexpr std::uint32_t lookCount = 12;

// Walking paces, one per look in turn, metres per second.
constexpr float paces[] = {1.35f, 1.25f, 1.15f, 1.45f, 1.1f, 1.3f, 1.4f, 1.2f};

const glm::vec4 pavingColour{0.62f, 0.61f, 0.58f, 1.0f};
// Zebra stripes: light and road-dark squares across the crossing.
const glm::vec4 crossingColour{0.78f, 0.78f, 0.74f, 1.0f};
const glm::vec4 crossingGap{0.2f, 0.2f, 0.22f, 1.0f};

// The outfit is captured by value, so the builder does not depend on the caller's object still
// existing when it runs.
TemplateRef remains(const std::string& name, const Outfit& outfit)
{
    return makeTemplate(name, [outfit](SceneObject& root) {
        buildHumanoid(root, {.outfit = outfit, .lyingDead = true});
        root.add<DestroyWastedObject>();
    });
}

void buildPedestrian(SceneObject& root, const Outfit& outfit, float pace, const TemplateRef& remainsOfIt,
                     const EnemyTemplates& enemies, const TrafficTemplates& own)
{
    root.setTag(tag::Pedestrains);
    root.world().layerNames().set(pedestrianLayer, "Pedestrians");
    root.setLayer(pedestrianLayer);
    BodySettings body;
    body.mass = 70.0f;
    body.kinematic = true;
    body.crowdAgent = true;
    body.freezeRotation = {true, true, true};
    root.add<RigidBody>(body);
    root.add<Collider>(capsuleShape(bodyRadius, bodyHeight, Axis::Y, {0, bodyHeight / 2, 0}));
    // Player fists and bullets meet this volume; clear of the ground, and of
    // the other passers-by, who have nothing to say to it.
    auto& volume = root.add<Collider>(boxShape({1.0f, 1.8f, 1.0f}, {0, 1.0f, 0}));
    volume.setTrigger(true);
    volume.setCollisionMask(Layers::everything & ~Layers::mask(pedestrianLayer));
    auto& animator = root.add<Animator>(pedestrianAnimatorController());
    buildHumanoid(root, {outfit, PersonMotions::Enemy, animator});

    auto& walk = root.add<PedestrianController>();
    walk.walkSpeed = pace;
    auto& sense = root.add<PedestrianTrafficAI>();

    auto& states = root.add<EnemyStates>();
    states.deadBody = remainsOfIt;
    states.BurnedBody = own.pedestrianBurnedBody;
    states.CashTemplate = enemies.cash;
    states.pControl = walk;
    states.tsTraffic = sense;
    states.HurtSfx = soundSource("HurtSfx", root, "EnemyHurt", 0.4f);
    states.HurtClip = soundClip("EnemyHurt", 0.4f);
    addFightingLimbs(root, states);

    auto& melee = root.add<MeleeAttcks>();
    melee.IsCivilian = true;
    melee.Anim = root.get<Animator>();
    root.add<HumanAi>()._pedestrianController = walk;
}

// How far the car's solid body reaches to either side and ahead of its origin.
glm::vec2 reachOf(const SceneObject& car)
{
    glm::vec2 reach{0.0f};
    for (const Collider* c : car.getAllInChildren<Collider>(true)) {
        if (c->isTrigger() || c->shape().kind != ColliderShape::Kind::Box)
            continue;
        const glm::vec3 centre =
            car.transform().inverseTransformPoint(c->object().transform().transformPoint(c->shape().center));
        reach.x = std::max(reach.x, std::abs(centre.x) + c->shape().size.x / 2.0f);
        reach.y = std::max(reach.y, centre.z + c->shape().size.z / 2.0f);
    }
    return reach;
}

// A takeable car of the vehicles' models that the traffic package drives
// until the player takes it: its lane drive, lane AI and anti-roll, stored in
// the car's traffic part set.
void buildTrafficCar(SceneObject& root, int model)
{
    CarComponent& car = buildCar(root, model, CarRole::Traffic);
    root.world().layerNames().set(trafficCarLayer, "TrafficCars");
    root.setLayer(trafficCarLayer);
    const glm::vec2 reach = reachOf(root);
    // The wheels' room, solid while the car is traffic: knocked out of the
    // traffic it rests on this rather than on its sills.
    if (SceneObject* cog = car.TrafficCOG.get()) {
        SceneObject& chassis = root.world().create("TrafficChassis", cog);
        chassis.transform().setPosition(root.transform().transformPoint({0, trafficChassisHeight / 2, 0}));
        chassis.add<Collider>(boxShape({2 * reach.x, trafficChassisHeight, 1.9f * reach.y}));
        chassis.setLayer(trafficCarLayer);
    }
    // Its handle and damage volumes are for the player and his shots, not for
    // the passers-by on the kerb or the traffic around it; on the car's layer,
    // the volumes of cars queued bumper to bumper do not pair either.
    for (Collider* c : root.getAllInChildren<Collider>(true))
        if (c->isTrigger()) {
            c->setCollisionMask(c->collisionMask() & ~Layers::mask(pedestrianLayer) & ~Layers::mask(trafficCarLayer));
            c->object().setLayer(trafficCarLayer);
        }
    root.get<RigidBody>()->setCrowdAgent(true);
    auto& drive = root.add<TrafficCarDrive>();
    drive.frontOverhang = reach.y;
    drive.wheels = car.TrafficCarWheels;
    car._trafficCarDrive = drive;
    car._trafficAI = root.add<TrafficLaneAI>();
    car._trafficAntiRollBar = root.add<TrafficAntiRollBar>();
}

// Paving along every sidewalk edge; crossings striped over the road.
void pave(SceneObject& parent, const RoadGraph& walks)
{
    World& world = parent.world();
    SceneObject& paving = world.create("Sidewalks", &parent);
    int n = 0;
    for (int from = 0; from < walks.size(); ++from)
        for (const RoadEdge& e : walks.node(from).next) {
            if (e.to < from)
                continue; // each way is drawn once
            const glm::vec3 a = walks.node(from).position;
            const glm::vec3 b = walks.node(e.to).position;
            const float length = glm::distance(a, b);
            if (length < 0.1f)
                continue;
            SceneObject& strip = world.create(fmt::format("Walk{}", n++), &paving);
            strip.transform().setPosition((a + b) * 0.5f + glm::vec3(0, e.crossing ? 0.03f : 0.015f, 0));
            strip.transform().setRotation(lookRotation(glm::normalize(b - a)));
            const float width = e.crossing ? 1.0f : sidewalkWidth;
            auto& s = shape(strip, ShapeKind::Plane, {width, 0, length + (e.crossing ? 0.0f : sidewalkWidth)},
                            e.crossing ? crossingColour : pavingColour);
            s.castShadow = false;
            if (e.crossing) {
                s.pattern = SurfacePattern::Checker;
                s.patternColour = crossingGap;
                s.patternScale = 1.0f;
            }
        }
}

} // namespace

std::shared_ptr<const AnimatorController> pedestrianAnimatorController()
{
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>(*enemyAnimatorController());
        const Condition fightIdle{param::FightIdle, ConditionMode::If};
        const Condition running{param::Speed, ConditionMode::Greater, 2.5f};
        const Condition moving{param::Speed, ConditionMode::Greater, 0.1f};
        const Condition still{param::Speed, ConditionMode::Less, 0.1f};
        auto& states = c->layers.front().states;
        for (AnimationState& s : states)
            if (s.name == "Idle")
                s.transitions = {{"FightIdle", {fightIdle}}, {"Run", {running}}, {"Walk", {moving}}};
        states.push_back(
            state("Walk", 1.0f, true, {{"FightIdle", {fightIdle}}, {"Run", {running}}, {"Idle", {still}}}));
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

TrafficTemplates makeTrafficTemplates(const EnemyTemplates& enemies)
{
    TrafficTemplates t;
    t.pedestrianBurnedBody = remains("PedestrianBurnedBody", burnedOutfit());
    for (std::uint32_t i = 0; i < lookCount; ++i) {
        const Outfit outfit = pedestrianOutfit(i);
        // Each look leaves a body in its own clothes.
        TemplateRef body = remains("PedestrianDeadBody", outfit);
        const float pace = paces[i % std::size(paces)];
        t.pedestrians.push_back(
            makeTemplate(fmt::format("Pedestrian{}", i), [outfit, pace, body, enemies, t](SceneObject& root) {
                buildPedestrian(root, outfit, pace, body, enemies, t);
            }));
    }
    for (int model = 1; model <= carModelCount; ++model)
        t.cars.push_back(makeTemplate(fmt::format("TrafficCar{}", model),
                                      [model](SceneObject& root) { buildTrafficCar(root, model); }));
    return t;
}

// Built once on first use, so callers share one network and its graphs.
std::shared_ptr<const StreetNetwork> cityStreetNetwork()
{
    static const auto network = std::make_shared<const StreetNetwork>(buildStreetNetwork(cityRoads(), sidewalkWidth));
    return network;
}

constexpr float missionStartKeptClear = 30.0f;

StreetPopulation& buildStreetLife(const TrafficTemplates& templates, SceneObject& parent)
{
    World& world = parent.world();
    const auto network = cityStreetNetwork();
    pave(parent, network->sidewalks);
    // Each street scene starts from the game's seed.
    seedStreetRandom(world.engine().random().seedUsed());

    SceneObject& traffic = world.create("Traffic", &parent);
    auto& cars = traffic.add<StreetPopulation>();
    cars.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
    cars.templates = templates.cars;
    cars.count = trafficCarCount;
    cars.radius = trafficRadius;
    cars.hiddenDistance = 60.0f;
    cars.farDistance = trafficRadius + 25.0f;
    cars.spacing = 10.0f;
    // The start junction and the level vehicles at its kerbs: as far as the
    // first fill already keeps from a player standing there.
    cars.keepClear = {glm::vec3(0.0f)};
    cars.keepClearRadius = 20.0f;
    // A mission's phone call, briefing and objective panel keep the player
    // standing there: no car drives into the start meanwhile.
    if (world.engine().preferences().getInt(key::Mode) == mode::mission)
        cars.keepClearFor = missionStartKeptClear;
    cars.parent = traffic;

    SceneObject& people = world.create("Pedestrians", &parent);
    auto& walkers = people.add<StreetPopulation>();
    walkers.graph = std::shared_ptr<const RoadGraph>(network, &network->sidewalks);
    walkers.templates = templates.pedestrians;
    walkers.count = pedestrianCount;
    walkers.radius = pedestrianRadius;
    walkers.hiddenDistance = 40.0f;
    walkers.farDistance = pedestrianRadius + 20.0f;
    walkers.spacing = 2.5f;
    walkers.parent = people;
    return cars;
}

} // namespace dt
