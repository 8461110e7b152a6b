/*
 * Finds the saved character's mesh list in a table of pointers and switches on each mesh present
 * in it.
 */
#include "menu/character_skin_unlocking.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

#include <array>

namespace dt {

void CharacterSkinUnlocking::onStart()
{
    // The order is the mapping, so a saved 2 picks Player3Meshs; pointers avoid copying the lists.
    const std::array sets{&Player1Meshs, &Player2Meshs, &Player3Meshs, &Player4Meshs, &Player5Meshs};
    int selected = prefs().getInt(key::SelectedPlayer);
    if (selected < 0 || selected >= static_cast<int>(sets.size()))
        return;
    for (const Ref<SceneObject>& mesh : *sets[static_cast<std::size_t>(selected)])
        if (mesh)
            mesh->setActive(true);
}

} // namespace dt
