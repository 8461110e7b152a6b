#include "flow/destroy_objectss.h"

#include "flow/player_ride.h"
#include "flow/task_manager.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/preference_store.h"

namespace dt {

namespace {

struct CountingRide {
    int level;
    PlayerRide ride;
};

// Tested in this order; the first that holds decides.
constexpr CountingRide countingRides[] = {
    {6, PlayerRide::Bike}, {6, PlayerRide::Car}, {9, PlayerRide::Bike}, {9, PlayerRide::Car}, {12, PlayerRide::Car},
};

bool countsAtThisLevel(PlayerRide ride)
{
    if (ride == PlayerRide::None)
        return false;
    const int level = prefs().getInt(key::CurrentLevel);
    for (const CountingRide& c : countingRides)
        if (c.level == level && c.ride == ride)
            return true;
    return false;
}

} // namespace

DestroyObjectss* DestroyObjectss::active() { return world().findComponent<DestroyObjectss>(); }

void DestroyObjectss::onTriggerEnter(Collider& other)
{
    if (passed)
        return;
    SceneObject& entering = other.object();
    if (isPlayerOnFoot(entering))
        passOnFoot();
    else if (countsAtThisLevel(playerRideOf(entering)))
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
    removeSelf();
}

void DestroyObjectss::removeSelf()
{
    passed = true;
    world().destroy(object());
}

} // namespace dt
