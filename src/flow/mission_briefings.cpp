#include "flow/mission_briefings.h"

#include "flow/dialogue_trigger.h"
#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/missing_reference.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"

#include <string>

namespace dt {

void MissionBriefings::bindOperations(OperationTable& t)
{
    t.add("StartDialogueFunc", &MissionBriefings::StartDialogueFunc);
}

void MissionBriefings::StartDialogueFunc()
{
    const int level = prefs().getInt(key::CurrentLevel);
    DialogueTrigger* briefing = entryAt(Briefings, level);
    if (!briefing) {
        reportMissing(*this, "Briefings[" + std::to_string(level) + "]");
        if (GameController* controller = GameController::Instance.get())
            controller->IncomingCallAccept();
        // Returns before the panel is touched; only a found briefing puts it away here.
        return;
    }
    setActive(IncomingCallPanel, false);
    briefing->StartDialogueFunc();
}

} // namespace dt
