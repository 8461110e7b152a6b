/*
 * Checks the wave frame by frame and reveals the object once; opened_ then stops the checks and
 * keeps a later re-enable from hiding it again.
 */
#include "enemies/show_when_down.h"

#include "enemies/enemy_states.h"
#include "platform/scene_object.h"

#include <algorithm>

namespace dt {

void ShowWhenDown::onEnable()
{
    if (SceneObject* o = shown.get(); o && !opened_)
        o->setActive(false);
}

void ShowWhenDown::onFrame()
{
    if (opened_ || !allDown())
        return;
    opened_ = true;
    if (SceneObject* o = shown.get())
        o->setActive(true);
}

bool ShowWhenDown::allDown() const
{
    // An empty wave counts as down. A fighter that exists without EnemyStates counts as standing
    // until it is destroyed.
    return std::ranges::all_of(wave, [](const Ref<SceneObject>& fighter) {
        const SceneObject* o = fighter.get();
        const auto* states = o ? o->get<EnemyStates>() : nullptr;
        return !o || o->destroyed() || (states && states->isDead);
    });
}

} // namespace dt
