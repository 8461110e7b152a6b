#include "flow/kill_tally.h"

#include "flow/game_controller.h"
#include "flow/task_manager.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

namespace dt {

namespace {

struct Counted {
    const char* caption;
    int count;
};

Counted counted(int level, const MissionLevel& row)
{
    switch (row.target) {
    case LevelTarget::Gangsters:
        return {"Gangsters down", TaskManager::KillGangsterCount};
    case LevelTarget::Civilians:
        // The second job names its two; the others are anybody on the street.
        return {level == 2 ? "Loudmouths" : "Civilians down", TaskManager::KillCivilianCount};
    case LevelTarget::Police:
        return {"Officers down", TaskManager::KillPoliceCount};
    case LevelTarget::TrafficCars:
        return {"Cars wrecked", TaskManager::DestroyCarsCount};
    default:
        return {"", 0};
    }
}

} // namespace

void KillTally::onFrame()
{
    const int level = prefs().getInt(key::CurrentLevel);
    const MissionLevel& row = missionLevel(level);
    const Counted c = counted(level, row);
    const bool shown = prefs().getInt(key::Mode) == mode::mission && row.targetCount > 0 && *c.caption &&
                       GameController::LevelInPlay();
    setActive(bareCount, !shown);
    if (Text* text = tally.get()) {
        text->object().setActive(shown);
        if (shown)
            text->text = fmt::format("{} {}/{}", c.caption, c.count, row.targetCount);
    }
}

} // namespace dt
