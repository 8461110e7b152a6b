#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

class DialogueTrigger;

// The scene's dialogue trigger for the gameplay controller: opens the
// conversation of the mission level now saved, one per level.
class MissionBriefings : public Component {
public:
    static void bindOperations(OperationTable& t);

    // By "CurrentLevel".
    std::vector<Ref<DialogueTrigger>> Briefings;

    void StartDialogueFunc();
};

} // namespace dt
