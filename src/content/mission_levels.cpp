/*
 * Keeps the fixed data of each mission level, its objective text and its time limit, both looked
 * up by the same zero-based level number, so reordering the texts means moving the countdown cases
 * too.
 */
#include "content/mission_levels.h"

namespace dt {

const std::array<std::string, missionLevelCount>& missionObjectives()
{
    // Built once, on the first call, so the returned reference stays valid afterwards. The array
    // size rejects a surplus entry at compile time, but a missing one leaves an empty string at
    // the end.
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

float missionCountdown(int level)
{
    // Cases match the texts by index: entry 6, the motorbike ride, gets 150 seconds, while 5 or a
    // number out of range gets 0.
    switch (level) {
    case 6: return 150.0f;
    case 9: return 180.0f;
    case 12: return 200.0f;
    default: return 0.0f;
    }
}

} // namespace dt
