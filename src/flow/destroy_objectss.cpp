#include "flow/destroy_objectss.h"

#include "flow/checkpoint_notice.h"
#include "flow/player_ride.h"
#include "flow/task_manager.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/preference_store.h"

namespace dt {

namespace {

bool countsAtThisLevel(const PreferenceStore& saved, PlayerRide ride)
{
    const Rides counting = missionLevel(saved.getInt(key::CurrentLevel)).checkpointRides;
    return (ride == PlayerRide::Bike && counting.bike) || (ride == PlayerRide::Car && counting.car);
}

} // namespace

DestroyObjectss* DestroyObjectss::active(const World& world) { return world.findComponent<DestroyObjectss>(); }

void DestroyObjectss::onTriggerEnter(Collider& other)
{
    if (passed)
        return;
    SceneObject& entering = other.object();
    if (isPlayerOnFoot(entering))
        passOnFoot();
    else if (countsAtThisLevel(prefs(), playerRideOf(entering)))
        passByVehicle();
    if (entering.compareTag(tag::Lvl1thug))
        removeSelf();
}

void DestroyObjectss::passOnFoot()
{
    for (const Ref<SceneObject>& gangster : Level2Gangsters)
        if (SceneObject* g = gangster.get())
            g->setActive(true);
    if (SceneObject* next = NextPoint.get())
        next->setActive(true);
    // At lastLevel, reaching the point on foot also advances the task.
    if (prefs().getInt(key::CurrentLevel) == lastLevel)
        if (TaskManager* tracker = TaskManager::Instance.get())
            tracker->UpdateTask();
    removeSelf();
}

void DestroyObjectss::passByVehicle()
{
    SceneObject* next = NextPoint.get();
    // The last point of a route leads nowhere and stays where it is.
    if (!next)
        return;
    next->setActive(true);
    ++TaskManager::CheckPointCount;
    if (CheckpointNotice* notice = CheckpointNotice::Instance.get()) {
        const auto route = missionLevel(prefs().getInt(key::CurrentLevel)).checkpoints;
        notice->announce(TaskManager::CheckPointCount, static_cast<int>(route.size()));
    }
    removeSelf();
}

void DestroyObjectss::removeSelf()
{
    passed = true;
    world().destroy(object());
}

} // namespace dt
