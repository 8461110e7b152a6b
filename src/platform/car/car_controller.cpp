#include "platform/car/car_controller.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/drive_pedals.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dt {

namespace {

constexpr float kmhPerMetrePerSecond = 3.6f;
// Below this the car counts as standing for reversing and righting.
constexpr float standingSpeed = 1.0f;
// A pulled handbrake: the rear tyres keep this share of their grip.
constexpr float handbrakeGrip = 0.35f;
constexpr float handbrakeShare = 0.5f;

float weightOf(const RigidBody& b) { return b.mass() * -PhysicsWorld::earthGravity.y; }

} // namespace

// The vehicle and what it casts its wheels with. It is the action the world
// steps; a kinematic chassis (a parked car) has no mass for the wheels to
// push, so it is passed over then.
struct CarController::Rig final : btActionInterface {
    Rig(PhysicsWorld& physics, btRigidBody& chassis, std::uint32_t groundMask)
        : raycaster(physics, chassis, groundMask), vehicle(tuning, &chassis, &raycaster)
    {
        vehicle.setCoordinateSystem(0, 1, 2);
    }

    void updateAction(btCollisionWorld* world, btScalar step) override
    {
        if (vehicle.getRigidBody()->isStaticOrKinematicObject())
            return;
        vehicle.updateAction(world, step);
        // Placing the drawn wheels clears Bullet's contact flags; what the step found is kept here.
        grounded.resize(static_cast<std::size_t>(vehicle.getNumWheels()));
        for (int i = 0; i < vehicle.getNumWheels(); ++i)
            grounded[static_cast<std::size_t>(i)] = vehicle.getWheelInfo(i).m_raycastInfo.m_isInContact;
    }
    void debugDraw(btIDebugDraw*) override {}

    btRaycastVehicle::btVehicleTuning tuning;
    bullet::VehicleRaycaster raycaster;
    btRaycastVehicle vehicle;
    std::vector<bool> grounded;
};

CarController::CarController() = default;

// The rig leaves the world in onDisable, which every way out runs first.
CarController::~CarController() { dropRig(); }

// Along the car's floor: between steps the velocity still holds the
// wheels' last push up against gravity, which is no speed over the ground.
float CarController::speed() const
{
    const RigidBody* b = body();
    if (!b)
        return 0.0f;
    const glm::vec3 v = b->velocity();
    const glm::vec3 up = transform().up();
    return glm::length(v - up * glm::dot(v, up)) * kmhPerMetrePerSecond;
}

float CarController::forwardSpeed() const
{
    const RigidBody* b = body();
    return b ? glm::dot(b->velocity(), transform().forward()) : 0.0f;
}

bool CarController::wheelOnGround(std::size_t wheel) const
{
    return rig_ && wheel < rig_->grounded.size() && rig_->grounded[wheel];
}

RigidBody* CarController::body() const { return get<RigidBody>(); }

void CarController::onEnable() { buildRig(); }

void CarController::onDisable()
{
    input_ = {};
    overturnedFor_ = 0.0f;
    dropRig();
}

// The mass sits where the centre-of-mass object is; the wheels are fixed
// relative to it, so this comes before the wheels are.
void CarController::takeUpCentreOfMass(RigidBody& b)
{
    const SceneObject* com = centreOfMass.get();
    if (!com)
        return;
    const glm::vec3 local = transform().inverseTransformPoint(com->transform().position());
    if (glm::distance(local, b.settings().centerOfMass) < 1e-4f)
        return;
    BodySettings settings = b.settings();
    settings.centerOfMass = local;
    b.setSettings(settings);
}

bool CarController::buildRig()
{
    if (rig_)
        return true;
    RigidBody* b = body();
    if (!b)
        return false;
    takeUpCentreOfMass(*b);
    btRigidBody* chassis = bullet::rigidBodyOf(*b);
    if (!chassis)
        return false;

    auto rig = std::make_unique<Rig>(physics(), *chassis, groundMask);
    const float mass = std::max(b->mass(), 1.0f);
    btRaycastVehicle::btVehicleTuning& tuning = rig->tuning;
    // Bullet's springs and dampers are per kilogram of the car.
    tuning.m_suspensionStiffness = springStiffness / mass;
    tuning.m_suspensionCompression = springDamping / mass;
    tuning.m_suspensionDamping = springDamping / mass;
    tuning.m_maxSuspensionTravelCm = suspensionTravel * 100.0f;
    tuning.m_frictionSlip = tyreGrip;
    // Never the limit in play: four times the whole weight on one wheel.
    tuning.m_maxSuspensionForce = 4.0f * weightOf(*b);
    const glm::vec3 com = b->settings().centerOfMass;
    for (const CarWheel& w : wheels) {
        btWheelInfo& info = rig->vehicle.addWheel(toBullet(w.mount - com), {0, -1, 0}, {-1, 0, 0}, suspensionTravel,
                                                  wheelRadius, tuning, w.steers);
        info.m_rollInfluence = rollInfluence;
    }
    if (!bullet::attachAction(*b, *rig, [this] { rig_.reset(); }))
        return false;
    rigBody_ = b;
    rig_ = std::move(rig);
    return true;
}

void CarController::dropRig()
{
    if (!rig_)
        return;
    if (RigidBody* b = rigBody_.get())
        bullet::detachAction(*b, *rig_);
    rig_.reset();
}

void CarController::onFrame()
{
    if (playerControl)
        readPlayer();
    steer(gameClock().deltaTime());
    placeModels();
}

void CarController::readPlayer()
{
    PedalReading held = pedals ? pedals->read() : PedalReading{};
    input_.throttle = std::clamp(held.throttle + Component::input().axis("Vertical"), -1.0f, 1.0f);
    input_.steer = std::clamp(held.steer + Component::input().axis("Horizontal"), -1.0f, 1.0f);
    input_.handbrake = Component::input().axis("Jump") > 0.5f;
}

// The lock narrows with speed so a flick at 80 km/h does not spin the car.
void CarController::steer(float seconds)
{
    float fraction = std::clamp(speed() / topSpeed, 0.0f, 1.0f);
    float lock = maxSteerAngle + (fastSteerAngle - maxSteerAngle) * fraction;
    float wanted = std::clamp(input_.steer, -1.0f, 1.0f) * lock;
    float step = steerRate * maxSteerAngle * seconds;
    steerAngle_ += std::clamp(wanted - steerAngle_, -step, step);
}

void CarController::onPhysicsStep()
{
    RigidBody* b = body();
    const float seconds = gameClock().deltaTime();
    if (!b || b->isKinematic() || !b->activeAndEnabled() || seconds <= 0.0f || !buildRig())
        return;
    applyPedals(*b, seconds);
    holdAxles(*b);
    glm::vec3 v = b->velocity();
    b->addForce(-airDrag * glm::length(v) * v);
    rightIfOverturned(*b, seconds);
}

// Forward throttle drives; the other way brakes until the car stands, then reverses.
void CarController::applyPedals(RigidBody& b, float seconds)
{
    btRaycastVehicle& vehicle = rig_->vehicle;
    const float forward = forwardSpeed();
    float drive = 0.0f;
    float brake = 0.0f;
    if (input_.throttle > 0.0f) {
        if (forward < -standingSpeed)
            brake = input_.throttle;
        else
            drive = input_.throttle * engineForce * std::max(0.0f, 1.0f - speed() / topSpeed);
    } else if (input_.throttle < 0.0f) {
        if (forward > standingSpeed)
            brake = -input_.throttle;
        else
            drive = input_.throttle * reverseForce;
    } else if (std::abs(forward) < holdSpeed) {
        brake = holdBrake;
    }

    const int count = vehicle.getNumWheels();
    int drivenCount = 0;
    for (const CarWheel& w : wheels)
        drivenCount += w.driven ? 1 : 0;
    const float share = 1.0f / static_cast<float>(std::max(count, 1));
    const float weight = weightOf(b);
    for (int i = 0; i < count && i < static_cast<int>(wheels.size()); ++i) {
        const CarWheel& w = wheels[static_cast<std::size_t>(i)];
        const bool handbraked = input_.handbrake && !w.steers;
        float braking = std::max(brake * brakeForce, rollingResistance * weight);
        if (handbraked)
            braking = std::max(braking, handbrakeShare * brakeForce);
        // Bullet brakes with an impulse per step; a driven wheel under power is not braked.
        vehicle.applyEngineForce(w.driven && drivenCount > 0 ? drive / static_cast<float>(drivenCount) : 0.0f, i);
        vehicle.setBrake(braking * share * seconds, i);
        vehicle.setSteeringValue(w.steers ? glm::radians(steerAngle_) : 0.0f, i);
        vehicle.getWheelInfo(i).m_frictionSlip = tyreGrip * (handbraked ? handbrakeGrip : 1.0f);
    }
}

// An anti-roll bar per axle: the more compressed side lifts, the other is pulled down.
void CarController::holdAxles(RigidBody& b)
{
    const btRaycastVehicle& vehicle = rig_->vehicle;
    const glm::vec3 up = transform().up();
    const auto count = std::min(wheels.size(), static_cast<std::size_t>(vehicle.getNumWheels()));
    auto compression = [&](std::size_t i) {
        const btWheelInfo& info = vehicle.getWheelInfo(static_cast<int>(i));
        return suspensionTravel - info.m_raycastInfo.m_suspensionLength;
    };
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j) {
            bool sameAxle = std::abs(wheels[i].mount.z - wheels[j].mount.z) < 0.01f &&
                            (wheels[i].mount.x < 0.0f) != (wheels[j].mount.x < 0.0f);
            if (!sameAxle || !wheelOnGround(i) || !wheelOnGround(j))
                continue;
            float force = (compression(i) - compression(j)) * antiRollStiffness;
            b.addForceAtPosition(up * force, transform().transformPoint(wheels[i].mount));
            b.addForceAtPosition(-up * force, transform().transformPoint(wheels[j].mount));
        }
}

// A car left on its roof or side is stood back on its wheels, facing the way it faced.
void CarController::rightIfOverturned(RigidBody& b, float seconds)
{
    Transform& t = transform();
    bool overturned = t.up().y < 0.4f && glm::length(b.velocity()) < standingSpeed * 2.0f;
    overturnedFor_ = overturned ? overturnedFor_ + seconds : 0.0f;
    if (overturnedFor_ < rightingDelay)
        return;
    overturnedFor_ = 0.0f;
    glm::vec3 facing = t.forward();
    facing.y = 0.0f;
    if (glm::length(facing) < 1e-3f)
        facing = t.up() * glm::vec3(-1, 0, -1);
    if (glm::length(facing) < 1e-3f)
        facing = {0, 0, 1};
    t.setPose({t.position() + glm::vec3(0, 1.0f, 0), lookRotation(glm::normalize(facing))});
    b.setVelocity(glm::vec3(0.0f));
    b.setAngularVelocity(glm::vec3(0.0f));
}

// The drawn wheels where the vehicle has them: on their springs, turned and rolled.
void CarController::placeModels()
{
    if (!rig_)
        return;
    btRaycastVehicle& vehicle = rig_->vehicle;
    const auto count = std::min(wheels.size(), static_cast<std::size_t>(vehicle.getNumWheels()));
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* model = wheels[i].model.get();
        if (!model)
            continue;
        vehicle.updateWheelTransform(static_cast<int>(i), true);
        model->transform().setPose(toPose(vehicle.getWheelInfo(static_cast<int>(i)).m_worldTransform));
    }
}

} // namespace dt
