#include "menu/character_skin_unlocking.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

#include <array>

namespace dt {

void CharacterSkinUnlocking::bindOperations(OperationTable& table)
{
    table.add("ShowChosen", &CharacterSkinUnlocking::ShowChosen);
}

std::vector<Ref<SceneObject>>* CharacterSkinUnlocking::chosenSet()
{
    const std::array sets{&Player1Meshs, &Player2Meshs, &Player3Meshs, &Player4Meshs, &Player5Meshs};
    int selected = prefs().getInt(key::SelectedPlayer);
    if (selected < 0 || selected >= static_cast<int>(sets.size()))
        return nullptr;
    return sets[static_cast<std::size_t>(selected)];
}

void CharacterSkinUnlocking::onStart()
{
    if (std::vector<Ref<SceneObject>>* chosen = chosenSet())
        for (const Ref<SceneObject>& mesh : *chosen)
            if (mesh)
                mesh->setActive(true);
}

void CharacterSkinUnlocking::ShowChosen()
{
    std::vector<Ref<SceneObject>>* chosen = chosenSet();
    for (auto* set : {&Player1Meshs, &Player2Meshs, &Player3Meshs, &Player4Meshs, &Player5Meshs})
        for (const Ref<SceneObject>& mesh : *set)
            if (mesh)
                mesh->setActive(set == chosen);
}

} // namespace dt
