/*
 * Switches on one object at start, picked by the saved character index; the others keep the state
 * they had.
 */
#include "flow/start_scene_script.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

namespace dt {

void StartSceneScript::onCreate()
{
    if (!Instance)
        Instance = this;
}

void StartSceneScript::onStart()
{
    const int selected = prefs().getInt(key::SelectedPlayer);
    // With five entries, a saved 5 or -1 shows nothing instead of reading outside the list.
    if (selected < 0 || selected >= static_cast<int>(Buses.size()))
        return;
    if (const Ref<SceneObject>& bus = Buses[static_cast<std::size_t>(selected)])
        bus->setActive(true);
}

} // namespace dt
