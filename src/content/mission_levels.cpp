#include "content/mission_levels.h"

namespace dt {

const std::array<std::vector<TaskMarker::Step>, taskMarkerCount>& missionTaskSteps()
{
    using Step = TaskMarker::Step;
    // Where the level vehicles, the informer's spot and the meeting points are.
    static const std::array<std::vector<Step>, taskMarkerCount> steps = {{
        {
            Step{6, "Get on the motorbike at the kerb ahead", true, {5.6f, 0, 10}},
            Step{9, "Take the car or the motorbike ahead", true, {0, 0, 12}},
            Step{10, "Take down the four gangsters", false, {}},
            Step{13, "Meet the informer at the marked spot", true, {0, 0, 22}},
            Step{14, "Walk up to the meeting point", true, {0, 0, 22}},
        },
        {
            Step{6, "Ride through every checkpoint to the finish", false, {}},
            Step{9, "Hit every checkpoint and reach the finish", false, {}},
            Step{10, "Drive the car to the drop-off point", true, {0, 0, 115}},
            Step{13, "Shove the informer until he talks, or head for the final point", true, {-30, 0, 60}},
            Step{14, "Take out the three bosses", false, {}},
        },
        {
            Step{9, "Hit every checkpoint and reach the finish", false, {}},
        },
        {},
    }};
    return steps;
}

} // namespace dt
