#pragma once

#include "content/vehicle_content.h"
#include "flow/game_controller.h"
#include "flow/task_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/bike/bike_controller.h"
#include "platform/car/car_controller.h"
#include "platform/character/chase_camera.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_input.h"
#include "platform/dispatch.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"
#include "platform/ui/drive_pedals.h"
#include "player/gun_switch.h"
#include "vehicles/bike_components.h"
#include "vehicles/car_component.h"
#include "vehicles/check_ground_ray.h"
#include "vehicles/drive_vehicleee.h"

#include "support/game_test.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace dt::test {

// The player's car and bike clips: one state per status, t set by the tests.
inline std::shared_ptr<const AnimatorController> ridingTestController()
{
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"CarStatus", ParameterType::Float},
                         {"BikeStatus", ParameterType::Float},
                         {"DriveCar", ParameterType::Bool},
                         {"DriveBike", ParameterType::Bool}};
        for (const char* flag : {"Pistol", "Rifle", "Rpg", "Aiming", "Combat"})
            c->parameters.push_back({flag, ParameterType::Bool, 1.0f});
        AnimatorLayer base;
        base.name = "Base";
        // Long clips, so a frame barely moves t and each test sets it.
        for (const char* name : {"Locomotion", "Drive Car", "Drive Bike"})
            base.states.push_back(AnimationState{name, 100.0f, true});
        c->layers = {base};
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

// A player who can take vehicles, the HUD he switches between, and the cars
// and bikes of content, on a ground.
class VehicleTest : public GameTest {
protected:
    VehicleTest()
    {
        SceneObject& g = world.create("Ground");
        g.setTag("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.add<Collider>(boxShape({400, 1, 400}));
        buildPlayer();
    }

    AudioSource& sound(const std::string& name, SceneObject* parent = nullptr)
    {
        return place(name, {}, parent).add<AudioSource>(std::make_shared<AudioClip>(AudioClip{name, 1.0f}));
    }

    void buildPlayer()
    {
        SceneObject& p = place("Player");
        p.setTag("Player");
        p.setLayer(8);
        BodySettings settings;
        settings.mass = 70;
        settings.freezeRotation = {true, true, true};
        body = &p.add<RigidBody>(settings);
        capsule = &p.add<Collider>(capsuleShape(0.35f, 0.9f, Axis::Y, {0, 0.45f, 0}));
        walker = &p.add<ThirdPersonController>();
        reader = &p.add<ThirdPersonInput>();
        SceneObject& senor = place("Player Senor", {}, &p);
        anim = &senor.add<Animator>(ridingTestController());
        weapons = &senor.add<GunSwitch>();
        weapons->PlayerAnim = *anim;
        for (const char* gun : {"Pistol", "Rifle", "RocketLauncher"})
            weapons->Guns.emplace_back(place(gun, {}, &senor));
        meshes = &place("Model", {}, &p);

        drive = &p.add<DriveVehicleee>();
        drive->m_Animator = *anim;
        drive->_onFootController = *walker;
        drive->_onFootInput = *reader;
        drive->_rigidbody = *body;
        drive->_capsuleCollider = *capsule;
        drive->getInVehicle = hidden("GetInCarBtn");
        drive->getOnBike = hidden("GetOnBikeBtn");
        drive->openDoor = sound("DoorOpen", &p);
        drive->closeDoor = sound("DoorClose", &p);
        drive->playerCamera = place("PlayerCamera");
        SceneObject& carView = hidden("VehicleCamera");
        carCamera = &carView.add<ChaseCamera>();
        drive->vehicleCamera = carView;
        SceneObject& bikeView = hidden("BikeCamera");
        bikeCamera = &bikeView.add<ChaseCamera>();
        drive->bikeCamera = bikeView;
        drive->PlayerCanvas = place("PlayerCanvas");
        SceneObject& carHud = hidden("CarCanvas");
        carPedals = &carHud.add<DrivePedals>();
        drive->CarCanvas = carHud;
        SceneObject& bikeHud = hidden("BikeCanvas");
        bikePedals = &bikeHud.add<DrivePedals>();
        drive->bikeCanvas = bikeHud;
        drive->PlayerMeshes = *meshes;
        player = &p;
    }

    // A parked car facing +z, its door beside the player's start.
    CarComponent& car(CarRole role = CarRole::Parked, glm::vec3 at = {2.5f, 0, 0})
    {
        CarComponent* c = nullptr;
        // Built as a scene is: every part in place before anything is created.
        world.build([&] { c = &buildCar(place("Car", at), 1, role); });
        frame();
        return *c;
    }
    BikeComponents& bike(glm::vec3 at = {1.5f, 0, 0})
    {
        BikeComponents* b = nullptr;
        world.build([&] { b = &buildBike(place("Bike", at), 1); });
        frame();
        return *b;
    }

    // What the player's handle-trigger contact and the buttons would do.
    void touch(Collider& handle) { Dispatch::triggerStay(*drive, handle); }
    void leave(Collider& handle) { Dispatch::triggerExit(*drive, handle); }
    // The handle must be set and carry a Collider; neither is checked before it is dereferenced.
    static Collider& handleOf(const Ref<SceneObject>& handle) { return *handle->get<Collider>(); }

    // The clip now playing on layer 0, set to normalized time t.
    void clipAt(float t) { anim->play(anim->currentState(0).name, 0, t); }
    float carStatus() const { return anim->getFloat("CarStatus"); }
    float bikeStatus() const { return anim->getFloat("BikeStatus"); }

    // Runs the car sequence from the start up to (not through) `step`.
    void carSequenceTo(CarComponent& c, PlayerCarStatus step)
    {
        // Back to Idle from a ride means all the way out.
        const bool out = step > PlayerCarStatus::Sit || drive->playerCarStatus != PlayerCarStatus::Idle;
        // Only an idle player touches the handle and presses the button. From any other status the
        // sequence goes on from where it is, so a test can first go to Sit and later call again
        // for a step on the way out.
        if (drive->playerCarStatus == PlayerCarStatus::Idle) {
            touch(handleOf(c.handleTrigger));
            drive->GetInCarBtn();
        }
        drive->gettingOnCar = false; // the tests step it themselves
        // Gives up after 600 frames, ten seconds of game time, so a stuck sequence ends in a
        // failed check and not in an endless loop.
        for (int i = 0; i < 600 && drive->playerCarStatus != step; ++i) {
            if (drive->playerCarStatus != PlayerCarStatus::Idle)
                clipAt(1.0f);
            // The way out starts only if the target lies beyond Sit or the call began away from
            // Idle. Going from Idle to Sit, the loop ends on reaching Sit; going from Sit to Idle,
            // out is true, so GetOutCar is called here and the loop runs on until Idle.
            if (drive->playerCarStatus == PlayerCarStatus::Sit && out)
                drive->GetOutCar();
            frame();
            drive->GetinCar();
        }
        // A failed ASSERT leaves only this helper. The calling test carries on unless it checks
        // for the failure itself.
        ASSERT_EQ(drive->playerCarStatus, step);
    }
    void bikeSequenceTo(BikeComponents& b, PlayerBikeStatus step)
    {
        // Unlike the car version, this touches the handle and presses the button on every call,
        // with no branch for a ride already under way.
        touch(handleOf(b.handleTrigger));
        drive->GetOnBikeBtn();
        drive->gettingOnBike = false;
        for (int i = 0; i < 600 && drive->PlayerbikeStatus != step; ++i) {
            if (drive->PlayerbikeStatus != PlayerBikeStatus::Idle)
                clipAt(1.0f);
            if (drive->PlayerbikeStatus == PlayerBikeStatus::Sit && step > PlayerBikeStatus::Sit)
                drive->GetOffBike();
            frame();
            drive->GetOnBike();
        }
        ASSERT_EQ(drive->PlayerbikeStatus, step);
    }

    // The gameplay controller with what the vehicles reach through it.
    GameController& controller()
    {
        SceneObject& root = place("GameController");
        GameController& c = root.add<GameController>();
        c.CompletePanel = hidden("CompletePanel");
        c.Gameendpanel = hidden("Gameendpanel");
        c.CoinPickUpSound = sound("CoinPickUpSound");
        c.CashPickUp = sound("CashPickUp");
        c.LevelUpSound = sound("LevelUpSound");
        c.CarOutBtn = hidden("CarOutBtn");
        c.BikeOutBtn = hidden("BikeOutBtn");
        return c;
    }
    // A tracker with three markers, the first shown.
    TaskManager& tracker()
    {
        TaskManager& t = place("TaskManager").add<TaskManager>();
        for (int i = 0; i < 3; ++i)
            t.Tasks.emplace_back(hidden("Task" + std::to_string(i)));
        // Called after the list is filled, since it shows the first marker from it.
        t.StartTask();
        return t;
    }
    // Returns the lowest index whose marker is active, or -1 if none is. It stops at the first
    // hit, so it does not show that the others are hidden.
    static int shownTask(const TaskManager& t)
    {
        for (std::size_t i = 0; i < t.Tasks.size(); ++i)
            if (t.Tasks[i]->activeSelf())
                return static_cast<int>(i);
        return -1;
    }

    PreferenceStore& store = engine.preferences();
    SceneObject* player = nullptr;
    RigidBody* body = nullptr;
    Collider* capsule = nullptr;
    ThirdPersonController* walker = nullptr;
    ThirdPersonInput* reader = nullptr;
    Animator* anim = nullptr;
    GunSwitch* weapons = nullptr;
    SceneObject* meshes = nullptr;
    DriveVehicleee* drive = nullptr;
    ChaseCamera* carCamera = nullptr;
    ChaseCamera* bikeCamera = nullptr;
    DrivePedals* carPedals = nullptr;
    DrivePedals* bikePedals = nullptr;
};

} // namespace dt::test
