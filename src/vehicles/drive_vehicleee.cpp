#include "vehicles/drive_vehicleee.h"

#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/bike/bike_controller.h"
#include "platform/car/car_controller.h"
#include "platform/character/chase_camera.h"
#include "platform/character/third_person_camera.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_input.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/traffic_car_drive.h"
#include "platform/ui/drive_pedals.h"
#include "player/gun_switch.h"
#include "vehicles/bike_components.h"
#include "vehicles/car_component.h"
#include "vehicles/check_ground_ray.h"
#include "vehicles/standing_spot.h"
#include "vehicles/vehicle_effects.h"

#include <cmath>

namespace dt {

namespace {

// Metres per second under which a traffic car counts as (nearly) standing: a
// car creeping off at walking pace can still be caught at its door.
constexpr float nearlyStopped = 2.0f;

DrivePedals* pedalsOn(const Ref<SceneObject>& canvas) { return canvas ? canvas->get<DrivePedals>() : nullptr; }

void takeAway(Ref<Component> part)
{
    if (Component* c = part.get(); c && !c->destroyed())
        c->world().destroy(*c);
}

// Shows the object above the threshold and hides it below; exactly at it, neither.
void toggleBySpeed(float speed, const Ref<SceneObject>& collision)
{
    if (speed > DriveVehicleee::pedestrianCollisionSpeed)
        setActive(collision, true);
    else if (speed < DriveVehicleee::pedestrianCollisionSpeed)
        setActive(collision, false);
}

} // namespace

void DriveVehicleee::bindOperations(OperationTable& t)
{
    t.add("GetInCarBtn", &DriveVehicleee::GetInCarBtn);
    t.add("GetOnBikeBtn", &DriveVehicleee::GetOnBikeBtn);
    t.add("GetOutCar", &DriveVehicleee::GetOutCar);
    t.add("GetOffBike", &DriveVehicleee::GetOffBike);
    t.add("LeaveVehicleAtOnce", &DriveVehicleee::LeaveVehicleAtOnce);
}

// Only raises the flags; the next onFrame starts the sequence. `driving` must be true by the time
// he sits, or carSit would send him out as soon as its clip ends.
void DriveVehicleee::GetInCarBtn()
{
    gettingOnCar = true;
    driving = true;
}

void DriveVehicleee::GetOnBikeBtn()
{
    gettingOnBike = true;
    bikeDriving = true;
}

// A request only: carSit acts on it once its clip has finished, and the sequence flag stays set
// until he is outside.
void DriveVehicleee::GetOutCar() { driving = false; }

void DriveVehicleee::GetOffBike() { bikeDriving = false; }

void DriveVehicleee::onTriggerStay(Collider& other)
{
    if (!other.object().compareTag(tag::HandleTrigger))
        return;
    SceneObject* vehicle = other.object().parent();
    if (!vehicle)
        return;
    if (CarComponent* car = vehicle->get<CarComponent>()) {
        if (mayEnter(*car) && offersBefore(*car))
            rememberCar(*car);
        else if (!mayEnter(*car) && carComponents.get() == car)
            setActive(getInVehicle, false);
    }
    if (BikeComponents* bike = vehicle->get<BikeComponents>())
        rememberBike(*bike, *vehicle);
}

// Queued cars' handle areas overlap: the one on offer stays until he leaves
// its area or it drives off, unless another stands nearer.
bool DriveVehicleee::offersBefore(const CarComponent& car) const
{
    const CarComponent* offered = carComponents.get();
    if (offered == &car || !offered || !getInVehicle || !getInVehicle->activeSelf())
        return true;
    const glm::vec3 here = transform().position();
    return glm::distance(here, car.transform().position()) < glm::distance(here, offered->transform().position());
}

// The handle area covers the whole car, so "Get in" shows whichever side he
// walks up from. A car of the traffic is taken once it has (nearly) stopped,
// in a queue or for him standing in its way; one driving past does not offer
// itself.
bool DriveVehicleee::mayEnter(const CarComponent& car) const
{
    if (!car.TrafficAICar || car.LevelCar)
        return true;
    const auto* drive = dynamic_cast<const TrafficCarDrive*>(car._trafficCarDrive.get());
    return !(drive && drive->activeAndEnabled() && std::abs(drive->speed()) > nearlyStopped);
}

void DriveVehicleee::rememberCar(CarComponent& car)
{
    carComponents = car;
    setActive(getInVehicle, true);
    if (SceneObject* view = vehicleCamera.get())
        if (ChaseCamera* camera = view->get<ChaseCamera>())
            camera->target = car.object();
    handleTrigger = car.handleTrigger;
    sitPoint = car.sitPoint;
    Cardoor = car.door;
}

void DriveVehicleee::rememberBike(BikeComponents& bike, SceneObject& root)
{
    BikeComponent = bike;
    setActive(getOnBike, true);
    if (SceneObject* view = bikeCamera.get())
        if (ChaseCamera* camera = view->get<ChaseCamera>())
            camera->target = root;
    handleTrigger = bike.handleTrigger;
    sitPoint = bike.sitPoint;
}

void DriveVehicleee::onTriggerExit(Collider& other)
{
    if (!other.object().compareTag(tag::HandleTrigger))
        return;
    // Leaving one car's area while standing in another's keeps that one's offer.
    SceneObject* vehicle = other.object().parent();
    const CarComponent* offeredCar = carComponents.get();
    if (!vehicle || !offeredCar || &offeredCar->object() == vehicle)
        setActive(getInVehicle, false);
    const BikeComponents* offeredBike = BikeComponent.get();
    if (!vehicle || !offeredBike || &offeredBike->object() == vehicle)
        setActive(getOnBike, false);
}

void DriveVehicleee::onFrame()
{
    // With both flags set the car goes first and the bike waits until gettingOnCar is cleared.
    if (gettingOnCar)
        GetinCar();
    else if (gettingOnBike)
        GetOnBike();
    toggleCollisionBySpeed();
}

// Works on whatever car and bike were remembered last, ridden or not. With the threshold of 15, a
// speed of 16 shows the object and 14 hides it.
void DriveVehicleee::toggleCollisionBySpeed()
{
    if (CarComponent* car = carComponents.get())
        if (CarController* controller = car->object().get<CarController>())
            toggleBySpeed(controller->speed(), car->PedestrainCollision);
    if (BikeComponents* bike = BikeComponent.get())
        if (BikeController* controller = bike->object().get<BikeController>())
            toggleBySpeed(controller->speed(), bike->PedestrainCollision);
}

void DriveVehicleee::DisableAllGuns()
{
    GunSwitch* weapons = getInChildren<GunSwitch>(true);
    if (!weapons)
        return;
    for (const Ref<SceneObject>& gun : weapons->Guns)
        setActive(gun, false);
    weapons->GunSwitchOnBike();
    if (Animator* anim = m_Animator.get())
        for (const char* stance : param::stances)
            anim->setBool(stance, false);
}

void DriveVehicleee::DisableTrafficComponents()
{
    CarComponent* car = carComponents.get();
    if (!car)
        return;
    setActive(car->PhysicsWheelColliders, true);
    setActive(car->PhysicsWheels, true);
    takeAway(car->_trafficCarDrive);
    takeAway(car->_trafficAI);
    takeAway(car->_trafficAntiRollBar);
    takeAway(Ref<Component>(car->TrafficCarAudio.get()));
    setActive(car->PhysicsCOM, true);
    setActive(car->TrafficCOG, false);
    for (const Ref<SceneObject>& wheel : car->TrafficCarWheels)
        setActive(wheel, false);
    if (CarController* controller = car->_carController.get())
        takeWheel(*controller);
    if (RigidBody* body = car->_rigidbody.get())
        body->setKinematic(false);
    switchOn(car->_grounChecker, true);
}

void DriveVehicleee::EnableBikeComponents()
{
    BikeComponents* bike = BikeComponent.get();
    if (!bike)
        return;
    switchOn(bike->BikeAudio, true);
    if (BikeController* controller = bike->_bikePhysics.get()) {
        controller->pedals = pedalsOn(bikeCanvas);
        controller->setEnabled(true);
    }
    if (RigidBody* body = bike->_rigidbody.get())
        body->setKinematic(false);
    switchOn(bike->_grounChecker, true);
}

void DriveVehicleee::takeWheel(CarController& controller) const
{
    controller.pedals = pedalsOn(CarCanvas);
    controller.setEnabled(true);
    controller.playerControl = true;
}

void DriveVehicleee::takeFootControls()
{
    switchOn(_onFootController, false);
    switchOn(_onFootInput, false);
    switchOn(_capsuleCollider, false);
}

void DriveVehicleee::giveFootControls()
{
    switchOn(_onFootController, true);
    switchOn(_onFootInput, true);
    switchOn(_capsuleCollider, true);
    if (RigidBody* body = _rigidbody.get()) {
        body->setKinematic(false);
        body->setCollisionDetection(CollisionDetection::Continuous);
    }
}

void DriveVehicleee::boardInView(SceneObject& vehicle)
{
    if (ThirdPersonCamera* onFoot = playerCamera ? playerCamera->get<ThirdPersonCamera>() : nullptr)
        onFoot->vehicleAtHand = vehicle;
}

// Behind him the way the vehicle faces, at the tilt its view had, rather
// than wherever the on-foot view looked before the ride (often across the
// car, which then fills it). Along its flank, not the chase view's lagging
// heading, so the eye's way back runs clear of the car beside him.
void DriveVehicleee::footViewFrom(const Ref<SceneObject>& vehicleView, SceneObject& vehicle)
{
    SceneObject* onFoot = playerCamera.get();
    if (!onFoot)
        return;
    if (const SceneObject* from = vehicleView.get(); from && !onFoot->activeSelf()) {
        const glm::vec3 ahead = vehicle.transform().forward();
        const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
        onFoot->transform().setRotation(fromEulerDegrees({from->transform().eulerAngles().x, yaw, 0}));
    }
    boardInView(vehicle);
    onFoot->setActive(true);
}

// On his feet, level, and somewhere a body fits: a handle point against a
// wall would leave him inside it.
void DriveVehicleee::standUp(SceneObject& vehicle)
{
    glm::vec3 facing = transform().forward();
    float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    transform().setRotation(fromEulerDegrees({0, yaw, 0}));
    transform().setPosition(standingSpot(physics(), vehicle, object(), transform().position()));
}

void DriveVehicleee::setCarStatus(float value)
{
    if (Animator* anim = m_Animator.get())
        anim->setFloat(param::CarStatus, value);
}

void DriveVehicleee::setBikeStatus(float value)
{
    if (Animator* anim = m_Animator.get())
        anim->setFloat(param::BikeStatus, value);
}

} // namespace dt
