#include "vehicles/bike_components.h"

#include "flow/game_controller.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_refs.h"
#include "platform/bike/bike_controller.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "player/effects.h"
#include "vehicles/vehicle_effects.h"

#include <algorithm>

namespace dt {

void BikeComponents::onFrame()
{
    // Covers rocket hits, which only subtract health; a bike without a driver object is left
    // alone.
    if (driver && BikeHealth <= 0) {
        BikeHealth = 100;
        wreckVehicle(object(), DestroyedBike);
    }
}

void BikeComponents::onPhysicsStep() { metThisStep_.clear(); }

void BikeComponents::TakeRocketHit() { BikeHealth -= RocketDamage; }

void BikeComponents::onTriggerEnter(Collider& other)
{
    SceneObject& o = other.object();
    if (!o.activeInHierarchy() || std::find(metThisStep_.begin(), metThisStep_.end(), &o) != metThisStep_.end())
        return;
    metThisStep_.emplace_back(o);
    if (o.compareTag(tag::Coin)) {
        removeObject(o);
        if (GameController* c = GameController::Instance.get())
            play(c->CoinPickUpSound);
        spawnAt(world(), CoinGetParticle, ParticleSpawnPoint);
        spawn(world(), coinAnimTemplate);
        addCoins(prefs(), coinValue);
    } else if (o.compareTag(tag::Cash)) {
        spawnAt(world(), CashGetParticle, ParticleSpawnPoint);
        removeObject(o);
        spawn(world(), CashAnimTemplate);
        addCoins(prefs(), cashValue);
        if (GameController* c = GameController::Instance.get())
            play(c->CashPickUp);
    }
    // A parked bike the finish point happens to touch wins nothing.
    bool ridden = _bikePhysics && _bikePhysics->enabled();
    if (ridden && savedMission(prefs()).finishRides.bike && o.compareTag(tag::CompletePoint))
        completeLevel();
}

void BikeComponents::onTriggerExit(Collider& other)
{
    SceneObject& o = other.object();
    if (LevelBike || !o.compareTag(tag::Bullet) || !o.activeInHierarchy())
        return;
    removeObject(o);
    BikeHealth -= BikeDamage;
    if (BikeHealth <= 0) {
        BikeHealth = 100;
        wreckVehicle(object(), DestroyedBike);
    }
}

} // namespace dt
