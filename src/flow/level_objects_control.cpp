#include "flow/level_objects_control.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_refs.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/missing_reference.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/preference_store.h"

#include <string>

namespace dt {

namespace {
// What the player's own pickup pays: whichever sensor meets the cash first pays it.
constexpr int cashCoins = 20;
constexpr float officerHeight = 5.0f;
} // namespace

void LevelObjectsControl::bindOperations(OperationTable& t)
{
    t.add("SpawnPoliceCar", &LevelObjectsControl::SpawnPoliceCar);
    t.add("SpawnPoliceMan", &LevelObjectsControl::SpawnPoliceMan);
    t.add("InstataintiatePoliceObj", &LevelObjectsControl::InstataintiatePoliceObj);
}

void LevelObjectsControl::onCreate()
{
    // The first one created stays the Instance; later ones do not replace it.
    if (!Instance)
        Instance = this;
}

void LevelObjectsControl::onStart() { Player = world().findWithTag(tag::Player); }

void LevelObjectsControl::onTriggerEnter(Collider& other)
{
    SceneObject& touched = other.object();
    if (touched.compareTag(tag::CarPointer))
        world().destroy(touched);
    if (touched.compareTag(tag::Briefcase))
        touched.setActive(false);
    if (touched.compareTag(tag::Gate))
        if (Animator* gate = touched.get<Animator>())
            gate->setBool(param::GateOpen, true);
    if (touched.compareTag(tag::Cash))
        collectCash(touched);
}

void LevelObjectsControl::collectCash(SceneObject& cash)
{
    // Taken out of play at once, so another sensor in this step finds nothing.
    if (!cash.activeInHierarchy())
        return;
    cash.setActive(false);
    world().destroy(cash);
    if (GameController* controller = GameController::Instance.get())
        play(controller->CashPickUp);
    prefs().setInt(key::Coin, prefs().getInt(key::Coin) + cashCoins);
    if (CashTemplateAnim)
        instantiate(world(), *CashTemplateAnim);
    else
        reportMissing(*this, "CashTemplateAnim");
}

void LevelObjectsControl::SpawnPoliceCar()
{
    // At most one of this spawner's cars at a time.
    if (world().find(policeCarName))
        return;
    if (!PoliceCar || PoliceSpawnPoints.empty()) {
        reportMissing(*this, PoliceCar ? "PoliceSpawnPoints" : "PoliceCar");
        return;
    }
    const int index = rng().range(0, static_cast<int>(PoliceSpawnPoints.size()));
    SceneObject* point = entryAt(PoliceSpawnPoints, index);
    if (!point) {
        reportMissing(*this, "PoliceSpawnPoints[" + std::to_string(index) + "]");
        return;
    }
    instantiate(world(), *PoliceCar, point->transform().pose()).setName(policeCarName);
}

void LevelObjectsControl::SpawnPoliceMan() { InstataintiatePoliceObj(); }

void LevelObjectsControl::InstataintiatePoliceObj()
{
    if (!SpawnObject || !Player) {
        reportMissing(*this, SpawnObject ? "Player" : "SpawnObject");
        return;
    }
    // Whole-number division: seven officers stand 51 degrees apart.
    const int step = NoOfElements > 0 ? 360 / NoOfElements : 0;
    for (int i = 0; i < NoOfElements; ++i) {
        ++generateElementsCount;
        SceneObject& officer = instantiate(world(), *SpawnObject, Player->transform().pose());
        officer.setName("Element_" + std::to_string(generateElementsCount));
        officer.transform().rotate({0.0f, static_cast<float>(i * step), 0.0f});
        officer.transform().translate({DistFromPlayer, officerHeight, 0.0f});
    }
}

} // namespace dt
