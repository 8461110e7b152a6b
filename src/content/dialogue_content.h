#pragma once

#include "flow/dialogue_records.h"

#include <vector>

namespace dt {

// The phone call that briefs a mission level: who speaks and what they say.
struct Briefing {
    std::vector<Actor> actors;
    std::vector<Message> messages;
};

// One for every mission level, 0 to 14.
const std::vector<Briefing>& missionBriefings();

} // namespace dt
