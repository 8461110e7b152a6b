#include "vehicles/vehicle_effects.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_refs.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

namespace dt {

void addCoins(int amount) { prefs().setInt(key::Coin, prefs().getInt(key::Coin) + amount); }

const MissionLevel& savedMission() { return missionLevel(prefs().getInt(key::CurrentLevel)); }

int savedMode() { return prefs().getInt(key::Mode); }

void spawnAt(const TemplateRef& blueprint, const Ref<SceneObject>& at)
{
    if (blueprint && at)
        instantiate(world(), *blueprint, at->transform().pose());
}

void spawn(const TemplateRef& blueprint)
{
    if (blueprint)
        instantiate(world(), *blueprint);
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
        instantiate(world(), *wreck, vehicle.transform().pose());
    vehicle.setActive(false);
}

} // namespace dt
