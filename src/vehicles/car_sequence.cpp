// The car sequence of DriveVehicleee: walk to the door, climb in, drive, climb
// out, paced by the player's animation clips.
#include "vehicles/drive_vehicleee.h"

#include "flow/task_manager.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_refs.h"
#include "platform/car/car_controller.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/object_refs.h"
#include "platform/physics/rigid_body.h"
#include "vehicles/car_component.h"
#include "vehicles/check_ground_ray.h"
#include "vehicles/seat_motion.h"
#include "vehicles/vehicle_effects.h"

namespace dt {

namespace {

const glm::quat doorClosed{1, 0, 0, 0};
// Relative to the door's own parent, so the car's heading does not matter.
const glm::quat doorOpen = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

void turnDoor(const Ref<SceneObject>& door, const glm::quat& pose, float rate, float seconds)
{
    if (SceneObject* d = door.get())
        turnLocal(d->transform(), pose, rate, seconds);
}

} // namespace

void DriveVehicleee::GetinCar()
{
    if (!carComponents || !handleTrigger || !sitPoint) {
        debugLog().write("DriveVehicleee: no car to get into");
        gettingOnCar = false;
        return;
    }
    switch (playerCarStatus) {
    case PlayerCarStatus::Idle:
        carIdle();
        break;
    case PlayerCarStatus::OpenDoor:
        carOpenDoor();
        break;
    case PlayerCarStatus::inCar:
        carClimbIn();
        break;
    case PlayerCarStatus::RollDoor:
        carRollDoor();
        break;
    case PlayerCarStatus::Sit:
        carSit();
        break;
    case PlayerCarStatus::OutCar:
        carOut();
        break;
    case PlayerCarStatus::CloseDoor:
        carCloseDoor();
        break;
    }
}

void DriveVehicleee::carIdle()
{
    CarComponent& car = *carComponents;
    if (RigidBody* body = _rigidbody.get()) {
        body->setCollisionDetection(CollisionDetection::ContinuousSpeculative);
        body->setKinematic(true);
    }
    takeFootControls();
    if (car.TrafficAICar) {
        DisableTrafficComponents();
    } else {
        if (CarController* controller = car._carController.get())
            takeWheel(*controller);
        if (RigidBody* body = car._rigidbody.get())
            body->setKinematic(false);
        if (CheckGroundRay* ground = car._grounChecker.get())
            ground->setEnabled(true);
    }
    DisableAllGuns();
    playAll(car.AllCarAudios, true);
    car.object().setTag(tag::Player);
    car.object().setLayer(world().layerNames().find(layer::Default));
    boardInView(car.object());
    object().setParent(sitPoint.get());
    approach(transform(), handleTrigger->transform(), 3.0f, 250.0f, gameClock().deltaTime());
    if (arrived(transform(), handleTrigger->transform())) {
        restartClip(m_Animator.get());
        setCarStatus(1);
        if (Animator* anim = m_Animator.get()) {
            anim->setBool(param::DriveCar, true);
            anim->play("Drive Car", 0);
        }
        play(openDoor);
        playerCarStatus = PlayerCarStatus::OpenDoor;
    }
}

void DriveVehicleee::carOpenDoor()
{
    float t = clipTime(m_Animator.get());
    if (t >= 1.0f) {
        setCarStatus(2);
        restartClip(m_Animator.get());
        playerCarStatus = PlayerCarStatus::inCar;
    } else if (t > 0.6f) {
        turnDoor(Cardoor, doorOpen, 300.0f, gameClock().deltaTime());
    }
}

void DriveVehicleee::carClimbIn()
{
    carComponents->driving = false;
    float t = clipTime(m_Animator.get());
    if (t >= 1.0f) {
        setCarStatus(3);
        restartClip(m_Animator.get());
        playerCarStatus = PlayerCarStatus::RollDoor;
    } else if (t < 0.3f) {
        approach(transform(), sitPoint->transform(), 10.0f, 250.0f, gameClock().deltaTime());
    } else {
        turnLocal(transform(), glm::quat(1, 0, 0, 0), 500.0f, gameClock().deltaTime());
    }
}

void DriveVehicleee::carRollDoor()
{
    if (clipTime(m_Animator.get()) >= 1.0f) {
        setCarStatus(4);
        restartClip(m_Animator.get());
        play(closeDoor);
        playerCarStatus = PlayerCarStatus::Sit;
    }
    if (clipTime(m_Animator.get()) > 0.5f)
        turnDoor(Cardoor, doorClosed, 250.0f, gameClock().deltaTime());
}

void DriveVehicleee::carSit()
{
    CarComponent& car = *carComponents;
    car.object().setParent(nullptr);
    setActive(playerCamera, false);
    setActive(vehicleCamera, true);
    setActive(PlayerCanvas, false);
    setActive(CarCanvas, true);
    if (clipTime(m_Animator.get()) >= 1.0f && !driving) {
        setCarStatus(5);
        restartClip(m_Animator.get());
        play(openDoor);
        playerCarStatus = PlayerCarStatus::OutCar;
    }
    if (savedMission(prefs()).boardingMovesTask.car)
        boardingMovesTask(car);
}

// The level's own car moves the task on once. Any other car the player
// drives (a street car, one taken from traffic or the phone's) does the
// level's first task too while it is still due, or the line would ask for a
// vehicle all the way to the finish.
void DriveVehicleee::boardingMovesTask(CarComponent& car)
{
    TaskManager* tasks = TaskManager::Instance.get();
    const bool firstTaskDue = tasks && tasks->taskNow() == 0;
    if (!car.LevelCar && !firstTaskDue)
        return;
    car.LevelCar = false;
    if (tasks)
        tasks->UpdateTask();
}

void DriveVehicleee::carOut()
{
    playAll(carComponents->AllCarAudios, false);
    float t = clipTime(m_Animator.get());
    if (t >= 1.0f) {
        setCarStatus(6);
        restartClip(m_Animator.get());
        playerCarStatus = PlayerCarStatus::CloseDoor;
    } else if (t > 0.3f) {
        approach(transform(), handleTrigger->transform(), 5.0f, 250.0f, gameClock().deltaTime());
    } else if (t > 0.1f) {
        turnDoor(Cardoor, doorOpen, 250.0f, gameClock().deltaTime());
    }
}

void DriveVehicleee::carCloseDoor()
{
    CarComponent& car = *carComponents;
    footViewFrom(vehicleCamera, car.object());
    setActive(vehicleCamera, false);
    setActive(PlayerCanvas, true);
    setActive(CarCanvas, false);
    giveFootControls();
    float t = clipTime(m_Animator.get());
    if (t > 0.5f) {
        gettingOnCar = false;
        object().setParent(nullptr);
        play(closeDoor);
        standUp(car.object());
        playerCarStatus = PlayerCarStatus::Idle;
    } else if (t > 0.2f) {
        turnDoor(Cardoor, doorClosed, 250.0f, gameClock().deltaTime());
        if (Animator* anim = m_Animator.get())
            anim->setBool(param::DriveCar, false);
    }
    parkCar(car);
}

void DriveVehicleee::parkCar(CarComponent& car)
{
    car.object().setTag(tag::TrafficCar);
    if (CarController* controller = car._carController.get()) {
        controller->setEnabled(false);
        controller->playerControl = false;
    }
    if (RigidBody* body = car._rigidbody.get())
        body->setKinematic(true);
    setActive(car.PedestrainCollision, false);
    if (CheckGroundRay* ground = car._grounChecker.get())
        ground->setEnabled(false);
}

} // namespace dt
