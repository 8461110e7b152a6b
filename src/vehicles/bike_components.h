#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"
#include "player/rocket_target.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

class AudioClip;
class AudioSource;
class BikeController;
class CheckGroundRay;
class RigidBody;

// On every motorbike the player can ride: its health and wreck, the points
// the mount needs, its rider model, coin and cash pickups, and the finish
// point of level 6.
class BikeComponents : public Component, public RocketTarget {
public:
    Ref<SceneObject> handleTrigger;
    Ref<SceneObject> sitPoint;
    Ref<SceneObject> driver;
    std::vector<std::shared_ptr<const AudioClip>> deathSoundClips;
    bool driving = true;
    Ref<BikeController> _bikePhysics;
    Ref<AudioSource> BikeAudio;
    bool Bike = false;
    bool LevelBike = false;
    Ref<BikeController> _bikePhysicsSpare;
    Ref<RigidBody> _rigidbody;
    Ref<CheckGroundRay> _grounChecker;
    std::int32_t BikeHealth = 100;
    std::int32_t BikeDamage = 10;
    std::int32_t RocketDamage = 100;
    TemplateRef DestroyedBike;
    Ref<SceneObject> PedestrainCollision;
    Ref<SceneObject> ParticleSpawnPoint;
    TemplateRef CoinGetParticle;
    TemplateRef CashGetParticle;
    TemplateRef CashAnimTemplate;
    TemplateRef coinAnimTemplate;
    std::vector<Ref<SceneObject>> AllBikeAudios;

    void TakeRocketHit() override;

protected:
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onPhysicsStep() override;

private:
    // What met the bike this step: each of its volumes reports the same object.
    std::vector<Ref<SceneObject>> metThisStep_;
};

} // namespace dt
