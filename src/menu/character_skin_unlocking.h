#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

// Shows, once, the mesh objects of the saved character ("SelectedPlayer" 0 to 4
// picks Player1Meshs to Player5Meshs). It hides nothing.
class CharacterSkinUnlocking : public Component {
public:
    std::vector<Ref<SceneObject>> Player1Meshs;
    std::vector<Ref<SceneObject>> Player2Meshs;
    std::vector<Ref<SceneObject>> Player3Meshs;
    std::vector<Ref<SceneObject>> Player4Meshs;
    std::vector<Ref<SceneObject>> Player5Meshs;

protected:
    void onStart() override;
};

} // namespace dt
