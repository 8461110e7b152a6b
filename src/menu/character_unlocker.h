#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

// The menu's small character choice. Nothing moves its browsed index, so
// SelectPlayer always chooses character 0.
class CharacterUnlocker : public Component {
public:
    static void bindOperations(OperationTable& table);

    std::vector<Ref<SceneObject>> lockButtons;
    Ref<SceneObject> play;

    // The same rule as the shop's: the browsed character if owned.
    void SelectPlayer();

private:
    int selectedCharacter = 0;
};

} // namespace dt
