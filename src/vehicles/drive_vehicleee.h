#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "vehicles/player_bike_status.h"
#include "vehicles/player_car_status.h"

namespace dt {

class Animator;
class AudioSource;
class BikeComponents;
class CarComponent;
class CarController;
class Collider;
class RigidBody;
class ThirdPersonController;
class ThirdPersonInput;

// On the player: remembers the car or bike whose handle trigger he stands in,
// shows its get-in / get-on button, and once asked steps the car or bike
// sequence one step a frame until he is back on his feet.
class DriveVehicleee : public Component {
public:
    static void bindOperations(OperationTable& t);

    bool gettingOnCar = false;
    bool gettingOnBike = false;
    bool driving = false;
    bool bikeDriving = false;
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
    PlayerBikeStatus PlayerbikeStatus = PlayerBikeStatus::Idle;
    Ref<CarComponent> carComponents;
    Ref<BikeComponents> BikeComponent;

    Ref<Animator> m_Animator;
    Ref<ThirdPersonController> _onFootController;
    Ref<ThirdPersonInput> _onFootInput;
    Ref<RigidBody> _rigidbody;
    Ref<Collider> _capsuleCollider;
    // Copied from the remembered vehicle.
    Ref<SceneObject> handleTrigger;
    Ref<SceneObject> Cardoor;
    Ref<SceneObject> sitPoint;
    Ref<SceneObject> getInVehicle;
    Ref<SceneObject> getOnBike;
    Ref<AudioSource> openDoor;
    Ref<AudioSource> closeDoor;
    Ref<SceneObject> playerCamera;
    Ref<SceneObject> vehicleCamera;
    Ref<SceneObject> PlayerCanvas;
    Ref<SceneObject> CarCanvas;
    Ref<SceneObject> bikeCamera;
    Ref<SceneObject> bikeCanvas;
    Ref<SceneObject> PlayerMeshes;

    // Above this the remembered vehicles' pedestrian-collision objects are shown.
    static constexpr float pedestrianCollisionSpeed = 15.0f;

    void GetInCarBtn();
    void GetOnBikeBtn();
    void GetOutCar();
    void GetOffBike();

    // One step of each sequence.
    void GetinCar();
    void GetOnBike();

    // Ends any ride at once, wherever it stands: the vehicle parked, the
    // player on his feet with the on-foot camera and HUD (a fresh level).
    void LeaveVehicleAtOnce();

    void DisableAllGuns();
    void DisableTrafficComponents();
    void EnableBikeComponents();

protected:
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onFrame() override;

private:
    bool mayEnter(const CarComponent& car) const;
    bool offersBefore(const CarComponent& car) const;
    void rememberCar(CarComponent& car);
    void rememberBike(BikeComponents& bike, SceneObject& root);
    void toggleCollisionBySpeed();
    void takeFootControls();
    void takeWheel(CarController& controller) const;
    void giveFootControls();
    // The on-foot view while he boards or leaves `vehicle`, and back on foot
    // going on from the way the vehicle's view looked.
    void boardInView(SceneObject& vehicle);
    void footViewFrom(const Ref<SceneObject>& vehicleView, SceneObject& vehicle);
    void setCarStatus(float value);
    void setBikeStatus(float value);
    void standUp(SceneObject& vehicle);
    void parkCar(CarComponent& car);
    void parkBike(BikeComponents& bike);

    void carIdle();
    void carOpenDoor();
    void carClimbIn();
    void carRollDoor();
    void carSit();
    void boardingMovesTask(CarComponent& car);
    void carOut();
    void carCloseDoor();
    void bikeIdle();
    void bikeGettingOn();
    void bikeSit();
    void bikeGettingOff();
};

} // namespace dt
