// A ride cut short between levels: no door to open, no clip to wait for.
#include "vehicles/drive_vehicleee.h"

#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/character/chase_camera.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "vehicles/bike_components.h"
#include "vehicles/car_component.h"
#include "vehicles/vehicle_effects.h"

namespace dt {

namespace {

void silence(const std::vector<Ref<SceneObject>>& sources)
{
    for (const Ref<SceneObject>& o : sources)
        if (o)
            if (AudioSource* s = o->get<AudioSource>())
                s->stop();
}

} // namespace

void DriveVehicleee::LeaveVehicleAtOnce()
{
    const bool inCar = gettingOnCar || playerCarStatus != PlayerCarStatus::Idle;
    const bool onBike = gettingOnBike || PlayerbikeStatus != PlayerBikeStatus::Idle;
    if (!inCar && !onBike)
        return;
    if (CarComponent* car = carComponents.get(); car && inCar) {
        silence(car->AllCarAudios);
        if (SceneObject* door = Cardoor.get())
            door->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        parkCar(*car);
    }
    if (BikeComponents* bike = BikeComponent.get(); bike && onBike) {
        bike->object().setParent(nullptr);
        setActive(bike->driver, false);
        silence(bike->AllBikeAudios);
        parkBike(*bike);
        bike->object().setTag(tag::Bike);
        if (SceneObject* view = bikeCamera.get())
            if (ChaseCamera* camera = view->get<ChaseCamera>())
                camera->lookAt = nullptr;
    }
    object().setParent(nullptr);
    glm::vec3 facing = transform().forward();
    transform().setRotation(fromEulerDegrees({0, glm::degrees(std::atan2(facing.x, facing.z)), 0}));
    giveFootControls();
    setActive(PlayerMeshes, true);
    setActive(playerCamera, true);
    setActive(vehicleCamera, false);
    setActive(bikeCamera, false);
    setActive(PlayerCanvas, true);
    setActive(CarCanvas, false);
    setActive(bikeCanvas, false);
    setActive(getInVehicle, false);
    setActive(getOnBike, false);
    if (Animator* anim = m_Animator.get()) {
        setCarStatus(0);
        setBikeStatus(0);
        anim->setBool(param::DriveCar, false);
        anim->setBool(param::DriveBike, false);
        anim->play("Locomotion", 0);
    }
    gettingOnCar = gettingOnBike = driving = bikeDriving = false;
    playerCarStatus = PlayerCarStatus::Idle;
    PlayerbikeStatus = PlayerBikeStatus::Idle;
}

} // namespace dt
