#include "flow/mission_briefings.h"

#include "flow/dialogue_trigger.h"
#include "flow/missing_reference.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

#include <string>

namespace dt {

void MissionBriefings::bindOperations(OperationTable& t)
{
    t.add("StartDialogueFunc", &MissionBriefings::StartDialogueFunc);
}

void MissionBriefings::StartDialogueFunc()
{
    const int level = prefs().getInt("CurrentLevel");
    DialogueTrigger* briefing =
        level >= 0 && static_cast<std::size_t>(level) < Briefings.size() ? Briefings[level].get() : nullptr;
    if (!briefing) {
        reportMissing(*this, "Briefings[" + std::to_string(level) + "]");
        return;
    }
    briefing->StartDialogueFunc();
}

} // namespace dt
