#include "platform/car/car_controller.h"

#include "platform/car/car_pedals.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/press_hold.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

constexpr float kmhPerMetrePerSecond = 3.6f;
// Below this the car counts as standing for reversing and righting.
constexpr float standingSpeed = 1.0f;

bool held(const Ref<PressHold>& pedal) { return pedal && pedal->pressed(); }

glm::vec3 pointVelocity(const RigidBody& body, const glm::vec3& centre, const glm::vec3& point)
{
    return body.velocity() + glm::cross(body.angularVelocity(), point - centre);
}

} // namespace

float CarController::speed() const
{
    const RigidBody* b = body();
    return b ? glm::length(b->velocity()) * kmhPerMetrePerSecond : 0.0f;
}

float CarController::forwardSpeed() const
{
    const RigidBody* b = body();
    return b ? glm::dot(b->velocity(), transform().forward()) : 0.0f;
}

bool CarController::wheelOnGround(std::size_t wheel) const { return wheel < state_.size() && state_[wheel].grounded; }

RigidBody* CarController::body() const { return get<RigidBody>(); }

void CarController::onDisable()
{
    input_ = {};
    overturnedFor_ = 0.0f;
}

void CarController::onFrame()
{
    if (playerControl)
        readPlayer();
    steer(gameClock().deltaTime());
    placeModels(gameClock().deltaTime());
}

void CarController::readPlayer()
{
    float pedals = 0.0f;
    float wheel = 0.0f;
    if (const CarPedals* p = CarPedals::current.get()) {
        pedals = (held(p->throttle) ? 1.0f : 0.0f) - (held(p->brake) ? 1.0f : 0.0f);
        wheel = (held(p->steerRight) ? 1.0f : 0.0f) - (held(p->steerLeft) ? 1.0f : 0.0f);
    }
    input_.throttle = std::clamp(pedals + dt::input().axis("Vertical"), -1.0f, 1.0f);
    input_.steer = std::clamp(wheel + dt::input().axis("Horizontal"), -1.0f, 1.0f);
    input_.handbrake = dt::input().axis("Jump") > 0.5f;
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
    if (!b || b->isKinematic() || !b->activeAndEnabled())
        return;
    float seconds = gameClock().deltaTime();
    state_.resize(wheels.size());
    pushWheels(*b, seconds);
    holdAxles(*b);
    glm::vec3 v = b->velocity();
    b->addForce(-airDrag * glm::length(v) * v);
    rightIfOverturned(*b, seconds);
}

void CarController::pushWheels(RigidBody& b, float seconds)
{
    const Transform& t = transform();
    const glm::vec3 centre = t.position();
    const glm::vec3 up = t.up();
    const glm::vec3 comLevel = centreOfMass ? centreOfMass->transform().position() : centre;
    const float reach = suspensionTravel + wheelRadius;
    const float forward = forwardSpeed();
    const float share = b.mass() / std::max<float>(1.0f, static_cast<float>(wheels.size()));
    int drivenCount = 0;
    for (const CarWheel& w : wheels)
        drivenCount += w.driven ? 1 : 0;

    // Forward throttle drives; the other way brakes until the car stands, then reverses.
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
    }

    const std::uint32_t solid = Layers::everything;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const CarWheel& w = wheels[i];
        WheelState& s = state_[i];
        const glm::vec3 mount = t.transformPoint(w.mount);
        auto hit = physics().raycast(Ray{mount, -up}, reach, solid);
        if (hit && hit->rigidBody == &b)
            hit.reset();
        float previous = s.grounded ? s.compression : -1.0f;
        s.grounded = hit.has_value();
        s.compression = s.grounded ? reach - hit->distance : 0.0f;
        s.springLength = s.grounded ? hit->distance - wheelRadius : suspensionTravel;
        if (!s.grounded)
            continue;

        float rate = previous < 0.0f ? 0.0f : (s.compression - previous) / seconds;
        float load = std::max(0.0f, springStiffness * s.compression + springDamping * rate);
        b.addForceAtPosition(up * load, mount);

        const glm::vec3 normal = hit->normal;
        glm::vec3 heading = t.forward();
        if (w.steers)
            heading = glm::angleAxis(glm::radians(steerAngle_), up) * heading;
        heading -= normal * glm::dot(heading, normal);
        if (glm::length(heading) < 1e-4f)
            continue;
        heading = glm::normalize(heading);
        const glm::vec3 side = glm::cross(normal, heading);

        // Tyre forces act level with the centre of mass: they turn the car, not roll it.
        const glm::vec3 contact = hit->point;
        const glm::vec3 at = contact + up * glm::dot(comLevel - contact, up);
        const glm::vec3 slip = pointVelocity(b, centre, contact);
        const float grip = tyreGrip * load * (input_.handbrake && !w.steers ? 0.35f : 1.0f);

        float across = -glm::dot(slip, side) * share / seconds;
        float along = 0.0f;
        if (w.driven && drivenCount > 0)
            along += drive / static_cast<float>(drivenCount);
        float rolling = glm::dot(slip, heading);
        float stopping = std::abs(rolling) * share / seconds;
        float braking = brake * brakeForce / static_cast<float>(wheels.size());
        if (input_.handbrake && !w.steers)
            braking = std::max(braking, 0.5f * brakeForce / static_cast<float>(wheels.size()));
        along -= std::copysign(std::min(braking, stopping), rolling);

        // One friction circle per tyre: grip spent on braking is not there for cornering.
        glm::vec2 tyre{across, along};
        float total = glm::length(tyre);
        if (total > grip && total > 0.0f)
            tyre *= grip / total;
        b.addForceAtPosition(side * tyre.x + heading * tyre.y, at);
    }
}

// An anti-roll bar per axle: the more loaded side lifts the other.
void CarController::holdAxles(RigidBody& b)
{
    const glm::vec3 up = transform().up();
    for (std::size_t i = 0; i < wheels.size(); ++i)
        for (std::size_t j = i + 1; j < wheels.size(); ++j) {
            bool sameAxle = std::abs(wheels[i].mount.z - wheels[j].mount.z) < 0.01f &&
                            (wheels[i].mount.x < 0.0f) != (wheels[j].mount.x < 0.0f);
            if (!sameAxle || !state_[i].grounded || !state_[j].grounded)
                continue;
            float force = (state_[i].compression - state_[j].compression) * antiRollStiffness;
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

void CarController::placeModels(float seconds)
{
    state_.resize(wheels.size());
    float rolling = forwardSpeed();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        SceneObject* model = wheels[i].model.get();
        if (!model)
            continue;
        WheelState& s = state_[i];
        s.spin = std::fmod(s.spin + rolling / wheelRadius * seconds, 2.0f * glm::pi<float>());
        float length = s.grounded ? s.springLength : suspensionTravel;
        model->transform().setLocalPosition(wheels[i].mount - glm::vec3(0, length, 0));
        glm::quat yaw = glm::angleAxis(glm::radians(wheels[i].steers ? steerAngle_ : 0.0f), glm::vec3(0, 1, 0));
        model->transform().setLocalRotation(yaw * glm::angleAxis(s.spin, glm::vec3(1, 0, 0)));
    }
}

} // namespace dt
