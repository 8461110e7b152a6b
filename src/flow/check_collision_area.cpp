#include "flow/check_collision_area.h"

#include "game/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"

#include <algorithm>

namespace dt {

namespace {

bool belongsToAny(const SceneObject& object, const std::vector<SceneObject*>& roots)
{
    return std::ranges::any_of(
        roots, [&](const SceneObject* root) { return &object == root || object.isDescendantOf(*root); });
}

} // namespace

bool CheckCollisionArea::blocksSummon(const std::vector<SceneObject*>& replaced)
{
    if (!CollisionDetected)
        return false;
    // The flag is up from here on. If the list holds just the old vehicle and that is in replaced,
    // the result is false and the summon may go on.
    const std::vector<Ref<SceneObject>>& inside = occupants_.value();
    if (inside.empty())
        return true;
    return std::ranges::any_of(inside, [&](const Ref<SceneObject>& occupant) {
        const SceneObject* o = occupant.get();
        return o && !belongsToAny(*o, replaced);
    });
}

void CheckCollisionArea::onStart()
{
    CollisionDetected = false;
    occupants_.value().clear();
}

void CheckCollisionArea::onTriggerEnter(Collider& other)
{
    if (other.object().layer() != layer::spawnArea)
        return;
    CollisionDetected = true;
    occupants_.value().emplace_back(other.object());
}

void CheckCollisionArea::onTriggerExit(Collider& other)
{
    if (other.object().layer() != layer::spawnArea)
        return;
    CollisionDetected = false;
    std::erase_if(occupants_.value(),
                  [&](const Ref<SceneObject>& o) { return o.get() == &other.object() || !o.get(); });
}

} // namespace dt
