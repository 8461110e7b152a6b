#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

// Shows, once, the mesh objects of the saved character ("SelectedPlayer" 0 to 4
// picks Player1Meshs to Player5Meshs). It hides nothing. ShowChosen follows a
// new choice at once: the saved character's objects shown, every other set hidden.
class CharacterSkinUnlocking : public Component {
public:
    static void bindOperations(OperationTable& table);

    std::vector<Ref<SceneObject>> Player1Meshs;
    std::vector<Ref<SceneObject>> Player2Meshs;
    std::vector<Ref<SceneObject>> Player3Meshs;
    std::vector<Ref<SceneObject>> Player4Meshs;
    std::vector<Ref<SceneObject>> Player5Meshs;

    void ShowChosen();

protected:
    void onStart() override;

private:
    std::vector<Ref<SceneObject>>* chosenSet();
};

} // namespace dt
