#include "content/vehicle_content.h"

#include "content/people_content.h"

#include "content/phone_content.h"
#include "content/player_content.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "enemies/destroy_object.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_source.h"
#include "platform/bike/bike_controller.h"
#include "platform/car/car_controller.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"
#include "vehicles/bike_components.h"
#include "vehicles/car_component.h"
#include "vehicles/check_ground_ray.h"

#include <fmt/format.h>

#include <algorithm>

#include <array>

namespace dt {

namespace {

// --- what tells the models apart ---

struct CarModel {
    const char* name;
    glm::vec4 paint;
    float width;
    float length;
    float bodyHeight; // the lower body, above its sills
    float cabinLength;
    float cabinHeight;
    float cabinShift; // cabin centre ahead (+) or behind (-) the middle
    float wheelBase;
    float mass;
    float engineForce;
    bool openBed; // a pickup's load bed behind the cabin
};

// Row order is the model number: model k is entry k - 1. Reordering rows changes what the numbers
// used elsewhere build, such as those of the placed street vehicles.
const std::array<CarModel, carModelCount> carModels{{
    {"Saloon", {0.75f, 0.12f, 0.12f, 1}, 1.8f, 4.5f, 0.55f, 2.3f, 0.55f, -0.2f, 2.7f, 1250, 6200, false},
    {"Hatchback", {0.15f, 0.35f, 0.8f, 1}, 1.7f, 3.8f, 0.55f, 2.2f, 0.6f, -0.5f, 2.4f, 1050, 5400, false},
    {"Pickup", {0.2f, 0.55f, 0.25f, 1}, 1.9f, 5.0f, 0.65f, 1.6f, 0.65f, 0.6f, 3.0f, 1600, 7600, true},
    {"Van", {0.92f, 0.92f, 0.88f, 1}, 1.95f, 4.9f, 0.7f, 3.9f, 0.85f, -0.35f, 3.0f, 1800, 8200, false},
    {"Sports", {0.95f, 0.75f, 0.1f, 1}, 1.85f, 4.3f, 0.45f, 1.8f, 0.42f, -0.3f, 2.6f, 1150, 7800, false},
}};

struct BikeModel {
    const char* name;
    glm::vec4 paint;
    float wheelBase;
    float wheelRadius;
    float tankLength;
    // Must stay more than wheelRadius + 0.17, because the frame's collider fills the height
    // between the two.
    float seatHeight;
    float barHeight;
    float mass;
    float engineForce;
    bool fairing; // a sport bike's nose
};

// Entry k - 1 is model k, as with the cars.
const std::array<BikeModel, bikeModelCount> bikeModels{{
    {"SportBike", {0.85f, 0.1f, 0.1f, 1}, 1.40f, 0.32f, 0.55f, 0.88f, 1.00f, 200, 2900, true},
    {"Chopper", {0.1f, 0.1f, 0.12f, 1}, 1.75f, 0.34f, 0.45f, 0.70f, 1.25f, 260, 2600, false},
    {"Scooter", {0.35f, 0.8f, 0.75f, 1}, 1.20f, 0.24f, 0.30f, 0.80f, 1.05f, 120, 1300, true},
    {"DirtBike", {0.95f, 0.5f, 0.05f, 1}, 1.45f, 0.36f, 0.40f, 0.95f, 1.10f, 150, 2200, false},
    {"Tourer", {0.2f, 0.25f, 0.55f, 1}, 1.60f, 0.33f, 0.60f, 0.85f, 1.10f, 300, 3000, true},
}};

const glm::vec4 tyreColour{0.06f, 0.06f, 0.06f, 1};
const glm::vec4 hubColour{0.7f, 0.7f, 0.72f, 1};
const glm::vec4 glassColour{0.25f, 0.35f, 0.45f, 0.85f};
const glm::vec4 wreckColour{0.12f, 0.1f, 0.09f, 1};

constexpr float carWheelRadius = 0.36f;
constexpr float carTravel = 0.3f;
// Suspension tops: the body's colliders start above them.
constexpr float carMountHeight = 0.58f;
// 0.04 above carMountHeight, so a ray going down from a wheel mount does not begin inside the
// car's own collider.
constexpr float carFloor = 0.62f;
// Wheel centres lie 0.22 inside the body's side and a tyre is 0.26 wide, so its outer face ends
// 0.17 + 0.13 - 0.22 = 0.08 outside the body.
constexpr float carTyreStandOut = 0.17f;

// A wheel drawn as a tyre with a spoke, so its roll shows; `outward` moves
// the drawing along the axle from where the wheel turns.
SceneObject& wheelModel(const std::string& name, SceneObject& parent, glm::vec3 position, float radius, float width,
                        float outward = 0.0f)
{
    // The returned object carries no rotation or offset of its own; those sit on its children.
    // That leaves its rotation free for rolling and steering about the true wheel centre.
    SceneObject& wheel = child(name, parent, position);
    SceneObject& tyre = child("Tyre", wheel, {outward, 0, 0});
    // The cylinder's height runs along y; a quarter turn about z lays it along the axle.
    tyre.transform().setLocalRotation(fromEulerDegrees({0, 0, 90}));
    shape(tyre, ShapeKind::Cylinder, {2 * radius, width, 2 * radius}, tyreColour);
    // Slightly wider than the tyre, so it shows 0.01 beyond each face; a plain cylinder would look
    // the same at any roll angle.
    shape("Spoke", wheel, ShapeKind::Box, {width + 0.02f, 1.5f * radius, 0.12f}, {outward, 0, 0}, hubColour);
    return wheel;
}

// A car's tyres stand out of the body's sides far enough to show their roll
// and their steering; the wheels themselves keep their track.
float carTyreOutward(float side) { return side < 0 ? -carTyreStandOut : carTyreStandOut; }

// A traffic car's driver: a seated body and head inside the cabin, its
// windows showing his shape. Two shapes only: there are many cars.
void seatedDriver(SceneObject& driver, const Outfit& looks)
{
    shape("Torso", driver, ShapeKind::Box, {0.42f, 0.55f, 0.24f}, {0, 0.78f, 0}, looks.top);
    shape("Head", driver, ShapeKind::Sphere, glm::vec3(0.23f), {0, 1.2f, 0.02f}, looks.skin);
}

// A motorbike's rider bent over the tank, knees in, helmet on, hands on the bars.
void crouchedRider(SceneObject& rider, const Outfit& looks, glm::vec4 helmet)
{
    SceneObject& back = child("Back", rider, {0, 0.45f, 0.02f});
    back.transform().setLocalEulerAngles({30, 0, 0});
    shape(back, ShapeKind::Box, {0.4f, 0.58f, 0.24f}, looks.top);
    shape("Helmet", rider, ShapeKind::Sphere, glm::vec3(0.3f), {0, 0.92f, 0.22f}, helmet);
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& thigh = child(side < 0 ? "ThighLeft" : "ThighRight", rider, {side * 0.16f, 0.1f, 0.18f});
        thigh.transform().setLocalEulerAngles({-70, 0, 0});
        shape(thigh, ShapeKind::Box, {0.15f, 0.15f, 0.42f}, looks.trousers);
        SceneObject& arm = child(side < 0 ? "ArmLeft" : "ArmRight", rider, {side * 0.22f, 0.62f, 0.3f});
        arm.transform().setLocalEulerAngles({40, 0, 0});
        shape(arm, ShapeKind::Box, {0.1f, 0.1f, 0.45f}, looks.top);
    }
}

// --- shared templates ---

TemplateRef wreckTemplate(const char* name, glm::vec3 size)
{
    return makeTemplate(name, [size](SceneObject& root) {
        root.setTag(tag::Untagged);
        root.add<Collider>(boxShape(size, {0, size.y / 2, 0}));
        shape(root, ShapeKind::Box, size, wreckColour, {0, size.y / 2, 0});
        shape("Fire", root, ShapeKind::Sphere, {1.2f, 1.6f, 1.2f}, {0, size.y + 0.5f, 0}, {1.0f, 0.45f, 0.1f, 0.75f})
            .castShadow = false;
        soundSource("ExplosionSound", root, "Explosion", 1.5f).setPlayOnEnable(true);
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 30;
    });
}

TemplateRef burstTemplate(const char* name, glm::vec4 colour)
{
    return makeTemplate(name, [colour](SceneObject& root) {
        shape(root, ShapeKind::Sphere, glm::vec3(0.6f), colour).castShadow = false;
        root.add<DestroyObject>().WaitTimeBeforeDestroy = 1;
    });
}

// What vehicles of all models have in common. The initialisers run once, when shared makes its
// single instance.
struct SharedTemplates {
    TemplateRef carWreck = wreckTemplate("DestroyedCar", {1.8f, 1.2f, 4.4f});
    TemplateRef bikeWreck = wreckTemplate("DestroyedBike", {0.5f, 0.6f, 1.8f});
    TemplateRef coinBurst = burstTemplate("CoinGetParticle", {1.0f, 0.85f, 0.2f, 0.8f});
    TemplateRef cashBurst = burstTemplate("CashGetParticle", {0.3f, 0.85f, 0.3f, 0.8f});
    PlayerTemplates pickups = makePlayerTemplates();
};

const SharedTemplates& shared()
{
    // A function-local static is built on the first call rather than at program start, and later
    // calls return the same object.
    static const SharedTemplates templates;
    return templates;
}

const CarModel& carModel(Log& log, int model)
{
    if (model < 1 || model > carModelCount) {
        log.write(fmt::format("No car model {}; building model 1", model));
        model = 1;
    }
    return carModels[static_cast<std::size_t>(model - 1)];
}

const BikeModel& bikeModel(Log& log, int model)
{
    if (model < 1 || model > bikeModelCount) {
        log.write(fmt::format("No bike model {}; building model 1", model));
        model = 1;
    }
    return bikeModels[static_cast<std::size_t>(model - 1)];
}

// --- cars ---

void carBody(SceneObject& root, const CarModel& m)
{
    // Solid from the floor up: the wheel rays start below it.
    float lower = m.bodyHeight + 0.3f;
    // The collider starts at carFloor, higher than the drawn body, which starts at 0.35. For the
    // saloon lower is 0.85: the drawing spans 0.35 to 1.20 and the collider 0.62 to 1.22, so it
    // laps 0.02 into the cabin's collider and leaves no gap.
    root.add<Collider>(boxShape({m.width, lower - 0.25f, m.length}, {0, carFloor + (lower - 0.25f) / 2, 0}));
    shape("Body", root, ShapeKind::Box, {m.width, lower, m.length}, {0, 0.35f + lower / 2, 0}, m.paint);
    float roofBase = 0.35f + lower;
    // On the root too, so whatever strikes the cabin finds the car's tag.
    glm::vec3 cabinCentre{0, roofBase + m.cabinHeight / 2, m.cabinShift};
    root.add<Collider>(boxShape({m.width - 0.15f, m.cabinHeight, m.cabinLength}, cabinCentre));
    // The drawn cabin is a child at the same centre as its collider, so the glass below is placed
    // relative to the cabin's middle.
    SceneObject& cabin = child("Cabin", root, cabinCentre);
    shape(cabin, ShapeKind::Box, {m.width - 0.15f, m.cabinHeight, m.cabinLength}, m.paint);
    shape("Windscreen", cabin, ShapeKind::Box, {m.width - 0.25f, m.cabinHeight * 0.7f, 0.05f},
          {0, 0.05f, m.cabinLength / 2 + 0.01f}, glassColour);
    // One box through the whole cabin, 0.02 wider than it, so that 0.01 of glass shows on either
    // side.
    shape("SideWindows", cabin, ShapeKind::Box, {m.width - 0.13f, m.cabinHeight * 0.6f, m.cabinLength * 0.8f},
          {0, 0.05f, 0}, glassColour);
    // For the pickup the bed is 1.6 long around z = -1.55, so it ends at -0.75, clear of the
    // cabin's back at -0.2.
    if (m.openBed)
        shape("LoadBed", root, ShapeKind::Box, {m.width - 0.2f, 0.08f, m.length * 0.32f},
              {0, roofBase + 0.05f, -m.length * 0.31f}, {0.15f, 0.15f, 0.15f, 1});
    // Centred on the end face of the body, so half the thickness, 0.02, stands out and is visible.
    shape("HeadLights", root, ShapeKind::Box, {m.width * 0.8f, 0.12f, 0.04f}, {0, 0.35f + lower * 0.7f, m.length / 2},
          {1.0f, 0.95f, 0.7f, 1});
    shape("TailLights", root, ShapeKind::Box, {m.width * 0.8f, 0.12f, 0.04f}, {0, 0.35f + lower * 0.7f, -m.length / 2},
          {0.8f, 0.05f, 0.05f, 1});
}

SceneObject& carDoor(SceneObject& root, const CarModel& m)
{
    // The pivot at the door's front edge: a +45 degree turn swings it out.
    float lower = m.bodyHeight + 0.3f;
    // The pivot is 0.55 ahead of the cabin's centre and the panel reaches 1.1 back from it, so the
    // closed door is centred on the cabin. The 0.03 is half the panel's thickness, which puts its
    // inner face flush with the body's side.
    SceneObject& door = child("Door", root, {-m.width / 2 - 0.03f, 0.35f + lower / 2, m.cabinShift + 0.55f});
    shape("Panel", door, ShapeKind::Box, {0.06f, lower * 0.9f, 1.1f}, {0, 0, -0.55f}, m.paint * 0.85f);
    return door;
}

CarController& carPhysics(SceneObject& root, const CarModel& m, SceneObject& wheels)
{
    auto& controller = root.add<CarController>();
    controller.engineForce = m.engineForce;
    controller.wheelRadius = carWheelRadius;
    controller.suspensionTravel = carTravel;
    controller.springStiffness = m.mass * 30.0f;
    controller.springDamping = m.mass * 3.4f;
    controller.brakeForce = m.mass * 10.5f;
    controller.reverseForce = m.engineForce * 0.5f;
    float x = m.width / 2 - 0.22f;
    float z = m.wheelBase / 2;
    const std::pair<const char*, glm::vec3> corners[] = {
        {"WheelFL", {-x, carMountHeight, z}},
        {"WheelFR", {x, carMountHeight, z}},
        {"WheelRL", {-x, carMountHeight, -z}},
        {"WheelRR", {x, carMountHeight, -z}},
    };
    for (auto [name, mount] : corners) {
        SceneObject& model =
            wheelModel(name, wheels, mount - glm::vec3(0, 0.22f, 0), carWheelRadius, 0.26f, carTyreOutward(mount.x));
        bool front = mount.z > 0;
        controller.wheels.push_back(CarWheel{mount, front, !front, model});
    }
    return controller;
}

void carSounds(SceneObject& root, CarComponent& car, const CarModel& m)
{
    // The child takes its name from CarComponent, so the two cannot drift apart.
    SceneObject& sounds = child(CarComponent::audioSourcesName, root);
    soundSource("EngineStart", sounds, "Engine", 0.8f);
    // The pickup and the van weigh over 1500 and get the louder loop.
    soundSource("EngineLoop", sounds, "Engine", 2.0f, true).setVolume(m.mass > 1500 ? 0.5f : 0.4f);
    // Sets only the length of the list, one slot for each of the two sources above; the slots keep
    // their default values here.
    car.AllCarAudios.resize(2);
}

// Gives a parked car the traffic parts too, but switched off, so that the CarComponent's
// references are filled in either role.
void carTrafficSet(SceneObject& root, CarComponent& car, const CarModel& m, bool inUse)
{
    SceneObject& wheels = child("TrafficWheels", root);
    float x = m.width / 2 - 0.22f;
    int i = 0;
    // Creation order is left front, left rear, right front, right rear, and TrafficCarWheels keeps
    // it. This differs from the controller's list, which goes front pair first, so an index does
    // not carry over between them.
    for (float side : {-x, x})
        for (float z : {m.wheelBase / 2, -m.wheelBase / 2}) {
            SceneObject& w = wheelModel(fmt::format("TrafficWheel{}", i++), wheels, {side, carWheelRadius, z},
                                        carWheelRadius, 0.26f, carTyreOutward(side));
            // The wheels are switched one by one; their parent TrafficWheels stays active in both
            // roles.
            w.setActive(inUse);
            car.TrafficCarWheels.emplace_back(w);
        }
    SceneObject& cog = child("TrafficCOG", root, {0, 0.5f, 0});
    cog.setActive(inUse);
    car.TrafficCOG = cog;
    AudioSource& engine = soundSource("TrafficCarAudio", root, "Engine", 2.0f, true);
    engine.setVolume(0.2f);
    // Here the source is disabled rather than its object, so it has to be enabled again through
    // the AudioSource.
    engine.setEnabled(inUse);
    car.TrafficCarAudio = engine;
}

} // namespace

CarComponent& buildCar(SceneObject& root, int model, CarRole role)
{
    const CarModel& m = carModel(root.world().engine().log(), model);
    const SharedTemplates& t = shared();
    const bool traffic = role == CarRole::Traffic;
    root.setTag(tag::TrafficCar);

    BodySettings settings;
    settings.mass = m.mass;
    settings.kinematic = true;
    settings.angularDrag = 0.3f;
    auto& body = root.add<RigidBody>(settings);
    carBody(root, m);

    auto& car = root.add<CarComponent>();
    car.TrafficAICar = traffic;
    car._rigidbody = body;
    car.DestroyedCar = t.carWreck;
    car.door = carDoor(root, m);
    SceneObject& seat = child("SitPoint", root, {-0.4f, -0.15f, m.cabinShift + 0.1f});
    car.sitPoint = seat;
    SceneObject& driver = child("Driver", root, seat.transform().localPosition());
    seatedDriver(driver, pedestrianOutfit(static_cast<std::uint32_t>(model) * 7u));
    driver.setActive(traffic);
    car.driver = driver;

    SceneObject& handle = child("HandleTrigger", root, {-m.width / 2 - 0.75f, 0, m.cabinShift});
    handle.setTag(tag::HandleTrigger);
    // Round the whole car, so "Get in" shows whichever side he walks up from;
    // the approach then takes him round to the door.
    trigger(handle, boxShape({m.width + 2.4f, 2.0f, m.length + 1.6f}, {m.width / 2 + 0.75f, 1.0f, -m.cabinShift}));
    car.handleTrigger = handle;

    SceneObject& volume = child("DamageVolume", root);
    trigger(volume, boxShape({m.width + 0.4f, 1.9f, m.length + 0.4f}, {0, 1.0f, 0}));

    SceneObject& wheels = child("PhysicsWheels", root);
    CarController& controller = carPhysics(root, m, wheels);
    wheels.setActive(!traffic);
    car.PhysicsWheels = wheels;
    SceneObject& wheelColliders = child("PhysicsWheelColliders", root);
    wheelColliders.setActive(!traffic);
    car.PhysicsWheelColliders = wheelColliders;
    SceneObject& com = child("PhysicsCOM", root, {0, 0.45f, 0.1f});
    com.setActive(!traffic);
    car.PhysicsCOM = com;
    controller.centreOfMass = com;
    controller.setEnabled(false);
    car._carController = controller;
    carTrafficSet(root, car, m, traffic);

    SceneObject& bumper = child("PedestrainCollision", root, {0, 0, m.length / 2 + 0.4f});
    bumper.setTag(tag::Vehicle);
    trigger(bumper, boxShape({m.width + 0.3f, 1.4f, 1.2f}, {0, 0.9f, 0}));
    bumper.setActive(false);
    car.PedestrainCollision = bumper;

    auto& ground = root.add<CheckGroundRay>();
    SceneObject& ray = child("GroundRay", root, {0, 0.4f, 0});
    ray.transform().setLocalRotation(fromEulerDegrees({90, 0, 0}));
    ground.raypoint = ray;
    ground.mask = Layers::everything & ~Layers::mask(playerLayer);
    ground.setEnabled(false);
    car._grounChecker = ground;

    car.ParticleSpawnPoint = child("ParticleSpawnPoint", root, {0, 1.6f, 0});
    car.CoinGetParticle = t.coinBurst;
    car.CashGetParticle = t.cashBurst;
    car.coinAnimTemplate = t.pickups.coinAnim;
    car.CashAnimTemplate = t.pickups.cashAnim;
    carSounds(root, car, m);
    takesSummonSpot(root);
    return car;
}

BikeComponents& buildBike(SceneObject& root, int model)
{
    World& world = root.world();
    const BikeModel& m = bikeModel(world.engine().log(), model);
    const SharedTemplates& t = shared();
    root.setTag(tag::Bike);

    BodySettings settings;
    settings.mass = m.mass;
    settings.kinematic = true;
    // The controller holds the bike's rotation; the solver must not tip it.
    settings.freezeRotation = {true, true, true};
    auto& body = root.add<RigidBody>(settings);

    auto& controller = root.add<BikeController>();
    BikeSettings& s = controller.settings;
    s.wheelBase = m.wheelBase;
    s.wheelRadius = m.wheelRadius;
    s.engineForce = m.engineForce;
    s.brakeForce = m.mass * 10.0f;
    s.springStiffness = m.mass * 80.0f;
    s.springDamping = m.mass * 9.0f;
    s.mountHeight = m.wheelRadius + 0.17f;
    controller.setEnabled(false);

    float frameBottom = s.mountHeight + 0.05f;
    float frameTop = m.seatHeight + 0.05f;
    root.add<Collider>(
        boxShape({0.45f, frameTop - frameBottom, m.wheelBase + 0.3f}, {0, (frameTop + frameBottom) / 2, 0}));
    shape("Frame", root, ShapeKind::Box, {0.22f, 0.3f, m.wheelBase * 0.8f}, {0, m.wheelRadius + 0.25f, 0}, m.paint);
    shape("Tank", root, ShapeKind::Box, {0.38f, 0.26f, m.tankLength}, {0, m.seatHeight - 0.02f, m.wheelBase * 0.15f},
          m.paint);
    shape("Seat", root, ShapeKind::Box, {0.32f, 0.1f, 0.6f}, {0, m.seatHeight + 0.05f, -m.wheelBase * 0.15f},
          {0.08f, 0.08f, 0.08f, 1});
    shape("Handlebar", root, ShapeKind::Box, {0.75f, 0.05f, 0.05f}, {0, m.barHeight, m.wheelBase * 0.38f}, hubColour);
    shape("Fork", root, ShapeKind::Box, {0.08f, m.barHeight - m.wheelRadius, 0.08f},
          {0, (m.barHeight + m.wheelRadius) / 2, m.wheelBase * 0.45f}, hubColour);
    if (m.fairing)
        shape("Fairing", root, ShapeKind::Sphere, {0.5f, 0.45f, 0.6f}, {0, m.barHeight - 0.1f, m.wheelBase * 0.42f},
              m.paint);
    controller.frontWheel = wheelModel("FrontWheel", root, {0, m.wheelRadius, m.wheelBase / 2}, m.wheelRadius, 0.14f);
    controller.rearWheel = wheelModel("RearWheel", root, {0, m.wheelRadius, -m.wheelBase / 2}, m.wheelRadius, 0.18f);

    auto& bike = root.add<BikeComponents>();
    bike._bikePhysics = controller;
    bike._bikePhysicsSpare = controller;
    bike._rigidbody = body;
    bike.DestroyedBike = t.bikeWreck;
    SceneObject& seat = child("SitPoint", root, {0, m.seatHeight - 0.75f, -m.wheelBase * 0.15f});
    bike.sitPoint = seat;
    SceneObject& rider = child("Rider", root, {0, m.seatHeight + 0.1f, -m.wheelBase * 0.12f});
    // The rider stands in for the player while he rides: his own clothes.
    const int chosen =
        std::clamp(world.engine().preferences().getInt(key::SelectedPlayer), 0, playableCharacterCount - 1);
    crouchedRider(rider, playerOutfit(chosen), m.paint * 0.8f);
    rider.setActive(false);
    bike.driver = rider;
    s.rider = rider;

    SceneObject& handle = child("HandleTrigger", root, {-0.9f, 0, 0});
    handle.setTag(tag::HandleTrigger);
    // Both sides and the whole length, not just beside the front wheel.
    trigger(handle, boxShape({4.0f, 2.0f, m.wheelBase + 1.6f}, {0.9f, 1.0f, 0}));
    bike.handleTrigger = handle;

    SceneObject& volume = child("DamageVolume", root);
    trigger(volume, boxShape({0.9f, 1.6f, m.wheelBase + 0.8f}, {0, 0.8f, 0}));

    AudioSource& engine = soundSource("BikeAudio", root, "Engine", 2.0f, true);
    engine.setVolume(0.35f);
    engine.setEnabled(false);
    bike.BikeAudio = engine;
    bike.AllBikeAudios.emplace_back(soundSource("EngineStart", root, "Engine", 0.8f).object());

    SceneObject& bumper = child("PedestrainCollision", root, {0, 0, m.wheelBase / 2 + 0.4f});
    bumper.setTag(tag::Vehicle);
    trigger(bumper, boxShape({0.9f, 1.4f, 0.8f}, {0, 0.8f, 0}));
    bumper.setActive(false);
    bike.PedestrainCollision = bumper;

    auto& ground = root.add<CheckGroundRay>();
    SceneObject& ray = child("GroundRay", root, {0, s.mountHeight - 0.1f, 0});
    ray.transform().setLocalRotation(fromEulerDegrees({90, 0, 0}));
    ground.raypoint = ray;
    ground.mask = Layers::everything & ~Layers::mask(playerLayer);
    ground.Bike = true;
    ground.setEnabled(false);
    bike._grounChecker = ground;

    bike.ParticleSpawnPoint = child("ParticleSpawnPoint", root, {0, 1.4f, 0});
    bike.CoinGetParticle = t.coinBurst;
    bike.CashGetParticle = t.cashBurst;
    bike.coinAnimTemplate = t.pickups.coinAnim;
    bike.CashAnimTemplate = t.pickups.cashAnim;
    takesSummonSpot(root);
    return bike;
}

TemplateRef carTemplate(int model, CarRole role)
{
    static const auto templates = [] {
        std::array<std::array<TemplateRef, carModelCount>, 2> out;
        for (int k = 1; k <= carModelCount; ++k) {
            out[0][k - 1] =
                makeTemplate(fmt::format("Car{}", k), [k](SceneObject& root) { buildCar(root, k, CarRole::Parked); });
            out[1][k - 1] = makeTemplate(fmt::format("TrafficCar{}", k),
                                         [k](SceneObject& root) { buildCar(root, k, CarRole::Traffic); });
        }
        return out;
    }();
    if (model < 1 || model > carModelCount)
        return {};
    return templates[role == CarRole::Traffic ? 1 : 0][static_cast<std::size_t>(model - 1)];
}

TemplateRef bikeTemplate(int model)
{
    // Same scheme as carTemplate, with one row because bikes have no role.
    static const auto templates = [] {
        std::array<TemplateRef, bikeModelCount> out;
        for (int k = 1; k <= bikeModelCount; ++k)
            out[k - 1] = makeTemplate(fmt::format("Motorbike{}", k), [k](SceneObject& root) { buildBike(root, k); });
        return out;
    }();
    if (model < 1 || model > bikeModelCount)
        return {};
    return templates[static_cast<std::size_t>(model - 1)];
}

} // namespace dt
