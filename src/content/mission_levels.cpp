#include "content/mission_levels.h"

namespace dt {

const std::array<std::string, missionLevelCount>& missionObjectives()
{
    static const std::array<std::string, missionLevelCount> objectives = {
        "Your first job in Downtown: get to the meeting point marked on your map.",
        "A thug from the Eastside crew is selling on our corner. Take him down.",
        "Two loudmouths have been talking to the cops. Shut them up for good.",
        "Three gangsters are muscling in on our turf. Put all three on the pavement.",
        "Send the street a message: wreck three cars from the passing traffic.",
        "Two police officers are asking too many questions. Take them out.",
        "Grab the motorbike and ride through every checkpoint to the finish before time runs out.",
        "The harbour crew sent four of their best. Make sure none of them walks away.",
        "The heat is on. Take out four police officers before they close the net.",
        "Take a car, hit every checkpoint and reach the finish before the clock runs out.",
        "Clear four gangsters out of the warehouse, then drive to the drop-off point.",
        "Stir up panic downtown: take out four civilians.",
        "Race a car through every checkpoint and reach the finish in time.",
        "Meet the informer at the marked spot, then head for the final point.",
        "The last job. Carry the briefcase and take out the three bosses.",
    };
    return objectives;
}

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

float missionCountdown(int level)
{
    switch (level) {
    case 6: return 150.0f;
    case 9: return 180.0f;
    case 12: return 200.0f;
    default: return 0.0f;
    }
}

} // namespace dt
