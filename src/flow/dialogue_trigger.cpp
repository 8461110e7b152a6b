#include "flow/dialogue_trigger.h"

#include "flow/dialogue_manager.h"
#include "platform/engine.h"
#include "platform/missing_reference.h"

namespace dt {

void DialogueTrigger::bindOperations(OperationTable& t)
{
    t.add("StartDialogueFunc", &DialogueTrigger::StartDialogueFunc);
}

void DialogueTrigger::StartDialogueFunc()
{
    DialogueManager* manager = world().findComponent<DialogueManager>();
    if (!manager) {
        reportMissing(*this, "DialogueManager");
        return;
    }
    manager->OpenDialogue(messages, actors);
}

} // namespace dt
