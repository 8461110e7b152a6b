#include "menu/character_unlocker.h"

#include "menu/player_choice.h"

namespace dt {

void CharacterUnlocker::bindOperations(OperationTable& table)
{
    table.add("SelectPlayer", &CharacterUnlocker::SelectPlayer);
}

void CharacterUnlocker::SelectPlayer() { selectPlayer(prefs(), debugLog(), selectedCharacter); }

} // namespace dt
