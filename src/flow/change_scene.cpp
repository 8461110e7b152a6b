/*
 * Loads gameplay at start if the stored mode is mission, and otherwise does nothing.
 */
#include "flow/change_scene.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

namespace dt {

void ChangeScene::onStart()
{
    if (prefs().getInt(key::Mode) == mode::mission)
        scenes().load(scene::gameplay);
}

} // namespace dt
