/*
 * Answers who owns a character from the preference store, and lets only owned characters become
 * the selected one.
 */
#include "menu/player_choice.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

namespace dt {

namespace {
constexpr int lastCharacterIndex = 5;
} // namespace

std::string playerKey(int index) { return "Player" + std::to_string(index); }

bool characterOwned(int index)
{
    if (index == 0)
        return true;
    // The range is tested before the store is read, so index 6 is refused even if "Player6" holds
    // 1.
    return index > 0 && index <= lastCharacterIndex && prefs().getInt(playerKey(index)) == 1;
}

void selectPlayer(int index)
{
    debugLog().write("Player Selected" + std::to_string(index));
    if (characterOwned(index))
        prefs().setInt(key::SelectedPlayer, index);
}

} // namespace dt
