// The bike sequence of DriveVehicleee: walk to the bike, mount, ride, dismount.
#include "vehicles/drive_vehicleee.h"

#include "flow/task_manager.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_refs.h"
#include "platform/bike/bike_controller.h"
#include "platform/character/chase_camera.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/object_refs.h"
#include "platform/physics/rigid_body.h"
#include "vehicles/bike_components.h"
#include "vehicles/check_ground_ray.h"
#include "vehicles/seat_motion.h"
#include "vehicles/vehicle_effects.h"

namespace dt {

namespace {

ChaseCamera* cameraOn(const Ref<SceneObject>& view) { return view ? view->get<ChaseCamera>() : nullptr; }

} // namespace

void DriveVehicleee::GetOnBike()
{
    if (!BikeComponent || !handleTrigger || !sitPoint) {
        debugLog().write("DriveVehicleee: no bike to get on");
        gettingOnBike = false;
        return;
    }
    switch (PlayerbikeStatus) {
    case PlayerBikeStatus::Idle:
        bikeIdle();
        break;
    case PlayerBikeStatus::GettingOn:
        bikeGettingOn();
        break;
    case PlayerBikeStatus::Sit:
        bikeSit();
        break;
    case PlayerBikeStatus::GettingOff:
        bikeGettingOff();
        break;
    }
}

void DriveVehicleee::bikeIdle()
{
    BikeComponents& bike = *BikeComponent;
    takeFootControls();
    if (RigidBody* body = _rigidbody.get()) {
        body->setCollisionDetection(CollisionDetection::ContinuousSpeculative);
        body->setKinematic(true);
    }
    if (ChaseCamera* camera = cameraOn(bikeCamera))
        if (BikeController* controller = bike.object().get<BikeController>())
            camera->lookAt = controller->settings.rider;
    EnableBikeComponents();
    DisableAllGuns();
    playAll(bike.AllBikeAudios, true);
    bike.object().setTag(tag::Player);
    bike.object().setLayer(world().layerNames().find(layer::Default));
    boardInView(bike.object());
    object().setParent(sitPoint.get());
    approach(transform(), handleTrigger->transform(), 3.0f, 250.0f, gameClock().deltaTime());
    if (arrived(transform(), handleTrigger->transform())) {
        restartClip(m_Animator.get());
        setBikeStatus(1);
        if (Animator* anim = m_Animator.get()) {
            anim->setBool(param::DriveBike, true);
            anim->play("Drive Bike", 0);
        }
        play(openDoor);
        PlayerbikeStatus = PlayerBikeStatus::GettingOn;
    }
}

void DriveVehicleee::bikeGettingOn()
{
    BikeComponent->driving = false;
    float t = clipTime(m_Animator.get());
    if (t >= 1.0f) {
        setBikeStatus(2);
        restartClip(m_Animator.get());
        PlayerbikeStatus = PlayerBikeStatus::Sit;
    } else if (t > 0.4f) {
        approach(transform(), sitPoint->transform(), 3.0f, 250.0f, gameClock().deltaTime());
    }
}

void DriveVehicleee::bikeSit()
{
    BikeComponents& bike = *BikeComponent;
    bike.object().setParent(nullptr);
    setActive(playerCamera, false);
    setActive(bikeCamera, true);
    setActive(PlayerCanvas, false);
    setActive(bikeCanvas, true);
    if (clipTime(m_Animator.get()) >= 1.0f) {
        if (bikeDriving) {
            approach(transform(), sitPoint->transform(), 3.0f, 250.0f, gameClock().deltaTime());
        } else {
            setBikeStatus(3);
            restartClip(m_Animator.get());
            PlayerbikeStatus = PlayerBikeStatus::GettingOff;
        }
    }
    if (!arrived(transform(), sitPoint->transform()))
        return;
    setActive(bike.driver, true);
    setActive(PlayerMeshes, false);
    if (bike.LevelBike && savedMission(prefs()).boardingMovesTask.bike) {
        bike.LevelBike = false;
        if (TaskManager* tasks = TaskManager::Instance.get())
            tasks->UpdateTask();
    }
}

void DriveVehicleee::bikeGettingOff()
{
    BikeComponents& bike = *BikeComponent;
    bike.object().setParent(nullptr);
    footViewFrom(bikeCamera, bike.object());
    setActive(bikeCamera, false);
    setActive(PlayerCanvas, true);
    setActive(bikeCanvas, false);
    setActive(PlayerMeshes, true);
    if (ChaseCamera* camera = cameraOn(bikeCamera))
        camera->lookAt = nullptr;
    setActive(bike.driver, false);
    playAll(bike.AllBikeAudios, false);
    giveFootControls();
    parkBike(bike);
    object().setParent(nullptr);
    bike.object().setTag(tag::Bike);
    setActive(getOnBike, false);
    float t = clipTime(m_Animator.get());
    if (t > 0.5f) {
        if (bikeDriving)
            return;
        restartClip(m_Animator.get());
        gettingOnBike = false;
        standUp(bike.object());
        PlayerbikeStatus = PlayerBikeStatus::Idle;
    } else if (t > 0.4f) {
        approach(transform(), handleTrigger->transform(), 3.0f, 250.0f, gameClock().deltaTime());
        if (Animator* anim = m_Animator.get())
            anim->setBool(param::DriveBike, false);
    }
}

void DriveVehicleee::parkBike(BikeComponents& bike)
{
    if (AudioSource* sound = bike.BikeAudio.get())
        sound->setEnabled(false);
    if (BikeController* controller = bike._bikePhysics.get())
        controller->setEnabled(false);
    if (RigidBody* body = bike._rigidbody.get())
        body->setKinematic(true);
    setActive(bike.PedestrainCollision, false);
    if (CheckGroundRay* ground = bike._grounChecker.get())
        ground->setEnabled(false);
}

} // namespace dt
