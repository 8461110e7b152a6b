#pragma once

#include "flow/dialogue_records.h"

#include <vector>

namespace dt {

class GameController;
class SceneObject;
struct SelectedCharacter;

// The phone call that briefs a mission level: who speaks and what they say.
struct Briefing {
    std::vector<Actor> actors;
    std::vector<Message> messages;
};

// One for every mission level, 0 to 14.
const std::vector<Briefing>& missionBriefings();

// The HUDs the dialogue box hides while it is open.
struct Huds {
    SceneObject* onFoot = nullptr;
    SceneObject* car = nullptr;
    SceneObject* bike = nullptr;
};

// The dialogue box and a briefing trigger per level: answering the phone
// plays the level's briefing, and its continue button brings the objective.
void buildBriefingCall(GameController& controller, const Huds& huds, const SelectedCharacter& selected);

} // namespace dt
