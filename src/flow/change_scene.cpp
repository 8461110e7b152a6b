#include "flow/change_scene.h"

#include "platform/engine.h"
#include "platform/preference_store.h"

namespace dt {

void ChangeScene::onStart()
{
    if (prefs().getInt("Mode") == missionMode)
        scenes().load(gameplayScene);
}

} // namespace dt
