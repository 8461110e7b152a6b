#include "platform/ui/press_guard.h"

#include "platform/engine.h"

namespace dt {

void PressGuard::onFrame()
{
    if (guarding())
        remaining_ -= gameClock().unscaledDeltaTime();
}

PressGuard& guardPresses(SceneObject& panel, float seconds)
{
    auto& guard = panel.add<PressGuard>();
    guard.seconds = seconds;
    return guard;
}

bool pointerGuarded(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const PressGuard* guard : o->getAll<PressGuard>())
            if (guard->activeAndEnabled() && guard->guarding())
                return true;
    return false;
}

} // namespace dt
