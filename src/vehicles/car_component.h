#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"
#include "player/rocket_target.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dt {

class AudioClip;
class AudioSource;
class CarController;
class CheckGroundRay;
class RigidBody;

// On every car the player can take: its health and wreck, the points and the
// two part sets (traffic and physics) the takeover switches between, coin and
// cash pickups while driven, and the finish point of the driving missions.
class CarComponent : public Component, public RocketTarget {
public:
    std::int32_t CarHealth = 100;
    std::int32_t CarDamage = 10;
    std::int32_t RocketDamage = 100;
    TemplateRef DestroyedCar;
    bool TrafficAICar = false;
    Ref<SceneObject> handleTrigger;
    Ref<SceneObject> door;
    Ref<SceneObject> sitPoint;
    Ref<SceneObject> driver;
    std::vector<std::shared_ptr<const AudioClip>> deathSoundClips;
    bool driving = true;
    Ref<CarController> _carController;
    Ref<RigidBody> _rigidbody;
    Ref<CheckGroundRay> _grounChecker;
    // Parts of the traffic package, whatever their class.
    Ref<Component> _trafficCarDrive;
    Ref<Component> _trafficAI;
    Ref<Component> _trafficAntiRollBar;
    Ref<AudioSource> TrafficCarAudio;
    std::vector<Ref<SceneObject>> TrafficCarWheels;
    Ref<SceneObject> PhysicsWheels;
    Ref<SceneObject> PhysicsWheelColliders;
    Ref<SceneObject> PhysicsCOM;
    Ref<SceneObject> TrafficCOG;
    Ref<SceneObject> PedestrainCollision;
    bool LevelCar = false;
    Ref<SceneObject> ParticleSpawnPoint;
    TemplateRef CoinGetParticle;
    TemplateRef CashGetParticle;
    TemplateRef CashAnimTemplate;
    TemplateRef coinAnimTemplate;
    Ref<SceneObject> CarAudiosObj;
    // Its length comes from the template; the entries are filled on creation.
    std::vector<Ref<SceneObject>> AllCarAudios;

    static constexpr const char* audioSourcesName = "All Audio Sources";

    void TakeRocketHit() override;

protected:
    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onPhysicsStep() override;

private:
    // What met the car this step: each of its volumes reports the same object.
    std::vector<Ref<SceneObject>> metThisStep_;
};

} // namespace dt
