#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

class DialogueTrigger;

// The scene's dialogue trigger for the gameplay controller: the accepted call
// becomes the conversation of the mission level now saved, one per level.
// Without one the call goes straight on to the objective.
class MissionBriefings : public Component {
public:
    static void bindOperations(OperationTable& t);

    // By "CurrentLevel".
    std::vector<Ref<DialogueTrigger>> Briefings;
    // Put away once the conversation takes over.
    Ref<SceneObject> IncomingCallPanel;

    void StartDialogueFunc();
};

} // namespace dt
