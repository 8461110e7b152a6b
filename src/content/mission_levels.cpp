#include "content/mission_levels.h"

#include "game/mission_table.h"

namespace dt {

const std::array<std::vector<TaskMarker::Step>, taskMarkerCount>& missionTaskSteps()
{
    static const auto steps = [] {
        std::array<std::vector<TaskMarker::Step>, taskMarkerCount> markers;
        for (int level = 0; level < missionLevelCount; ++level) {
            const std::span<const LevelTask> tasks = missionLevel(level).tasks;
            for (std::size_t i = 0; i < tasks.size() && i < markers.size(); ++i)
                markers[i].push_back({level, tasks[i].line, tasks[i].at.placed, tasks[i].at.position});
        }
        return markers;
    }();
    return steps;
}

} // namespace dt
