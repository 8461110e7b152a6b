#include "vehicles/car_component.h"

#include "flow/game_controller.h"
#include "flow/task_manager.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_refs.h"
#include "platform/car/car_controller.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "player/effects.h"
#include "player/melee_attcks.h"
#include "vehicles/vehicle_effects.h"

#include <fmt/format.h>

#include <algorithm>

namespace dt {

namespace {

bool countsWrecks(const PreferenceStore& saved) { return savedMission(saved).target == LevelTarget::TrafficCars; }

} // namespace

// Fills the sound slots from the children of the named object, in order. With five slots and three
// children, slots 0 to 2 are filled, a line is logged and the list shrinks to three.
void CarComponent::onCreate()
{
    SceneObject* sounds = object().find(audioSourcesName);
    CarAudiosObj = sounds;
    for (std::size_t i = 0; i < AllCarAudios.size(); ++i) {
        if (!sounds || i >= sounds->children().size()) {
            // Logged before the resize, so the message gives the number of slots expected.
            debugLog().write(fmt::format("{}: \"{}\" has fewer than {} sounds", object().name(), audioSourcesName,
                                         AllCarAudios.size()));
            AllCarAudios.resize(i);
            break;
        }
        AllCarAudios[i] = sounds->children()[i];
    }
}

void CarComponent::onFrame()
{
    if (CarHealth <= 0) {
        CarHealth = 100;
        if (DestroyedCar)
            instantiate(world(), *DestroyedCar, transform().pose());
        if (TrafficAICar && countsWrecks(prefs()))
            TaskManager::DestroyCarsCount += 1;
        if (savedMode(prefs()) == mode::openWorld)
            MeleeAttcks::PoliceSpawn = true;
        object().setActive(false);
        return;
    }
    if (SceneObject* d = driver.get(); d && driving)
        if (SceneObject* seat = sitPoint.get())
            d->transform().setPose(seat->transform().pose());
}

void CarComponent::onPhysicsStep() { metThisStep_.clear(); }

void CarComponent::TakeRocketHit() { CarHealth -= RocketDamage; }

void CarComponent::onTriggerEnter(Collider& other)
{
    SceneObject& o = other.object();
    if (!o.activeInHierarchy() || std::find(metThisStep_.begin(), metThisStep_.end(), &o) != metThisStep_.end())
        return;
    metThisStep_.emplace_back(o);
    bool driven = _carController && _carController->enabled();
    // Street traffic drives through finish points too; only the player's car wins.
    bool playerDriving = driven && _carController->playerControl;
    if (o.compareTag(tag::Coin) && driven) {
        removeObject(o);
        if (GameController* c = GameController::Instance.get())
            play(c->CoinPickUpSound);
        spawnAt(world(), CoinGetParticle, ParticleSpawnPoint);
        spawn(world(), coinAnimTemplate);
        addCoins(prefs(), coinValue);
    } else if (o.compareTag(tag::Cash) && driven) {
        spawn(world(), CashAnimTemplate);
        removeObject(o);
        spawnAt(world(), CashGetParticle, ParticleSpawnPoint);
        addCoins(prefs(), cashValue);
        if (GameController* c = GameController::Instance.get())
            play(c->CashPickUp);
    }
    if (playerDriving && savedMission(prefs()).finishRides.car && o.compareTag(tag::CompletePoint))
        completeLevel();
}

void CarComponent::onTriggerExit(Collider& other)
{
    SceneObject& o = other.object();
    if (!o.compareTag(tag::Bullet) || !o.activeInHierarchy())
        return;
    removeObject(o);
    CarHealth -= CarDamage;
    if (CarHealth > 0)
        return;
    CarHealth = 100;
    if (DestroyedCar)
        instantiate(world(), *DestroyedCar, transform().pose());
    if (savedMode(prefs()) == mode::openWorld)
        MeleeAttcks::PoliceSpawn = true;
    else if (TrafficAICar && countsWrecks(prefs()))
        TaskManager::DestroyCarsCount += 1;
    object().setActive(false);
}

} // namespace dt
