/*
 * Copies the target's rotation and position to the player through a named call, delayed 0.1 s from
 * onStart.
 */
#include "flow/position_spawner.h"

#include "platform/scene_object.h"

namespace dt {

namespace {
constexpr float placementDelay = 0.1f;
} // namespace

void PositionSpawner::bindOperations(OperationTable& t)
{
    t.add("PlayerSetPositionDelay", &PositionSpawner::PlayerSetPositionDelay);
}

void PositionSpawner::onStart() { invoke("PlayerSetPositionDelay", placementDelay); }

void PositionSpawner::PlayerSetPositionDelay()
{
    SceneObject* p = player.get();
    SceneObject* spot = target.get();
    // With either reference missing, the player stays where he is.
    if (!p || !spot)
        return;
    p->transform().setRotation(spot->transform().localRotation());
    p->transform().setPosition(spot->transform().localPosition());
}

} // namespace dt
