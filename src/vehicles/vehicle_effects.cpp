#include "vehicles/vehicle_effects.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_refs.h"
#include "platform/preference_store.h"
#include "platform/world.h"

namespace dt {

void addCoins(PreferenceStore& saved, int amount) { saved.setInt(key::Coin, saved.getInt(key::Coin) + amount); }

const MissionLevel& savedMission(const PreferenceStore& saved) { return missionLevel(saved.getInt(key::CurrentLevel)); }

int savedMode(const PreferenceStore& saved) { return saved.getInt(key::Mode); }

void spawnAt(World& world, const TemplateRef& blueprint, const Ref<SceneObject>& at)
{
    if (blueprint && at)
        instantiate(world, *blueprint, at->transform().pose());
}

void spawn(World& world, const TemplateRef& blueprint)
{
    if (blueprint)
        instantiate(world, *blueprint);
}

void completeLevel()
{
    if (GameController* c = GameController::Instance.get()) {
        play(c->LevelUpSound);
        c->Scess();
    }
}

void wreckVehicle(SceneObject& vehicle, const TemplateRef& wreck)
{
    if (wreck)
        instantiate(vehicle.world(), *wreck, vehicle.transform().pose());
    vehicle.setActive(false);
}

} // namespace dt
