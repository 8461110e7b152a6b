/*
 * Restores normal time before loading the scene, so a paused or slowed clock is not carried over,
 * and logs a failed load.
 */
#include "flow/scene_link.h"

#include "platform/engine.h"

#include <fmt/format.h>

namespace dt {

void SceneLink::bindOperations(OperationTable& t) { t.add("Load", &SceneLink::Load); }

void SceneLink::Load()
{
    gameClock().setTimeScale(1.0f);
    if (!scenes().load(scene))
        debugLog().write(fmt::format("SceneLink: no scene {}", scene));
}

} // namespace dt
