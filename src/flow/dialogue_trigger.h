#pragma once

#include "flow/dialogue_records.h"
#include "platform/component.h"

#include <vector>

namespace dt {

// One conversation of the scene, opened on the scene's dialogue manager.
class DialogueTrigger : public Component {
public:
    static void bindOperations(OperationTable& t);

    std::vector<Message> messages;
    std::vector<Actor> actors;

    void StartDialogueFunc();
};

} // namespace dt
