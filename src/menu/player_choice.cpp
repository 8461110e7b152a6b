#include "menu/player_choice.h"

#include "game/vocabulary.h"
#include "platform/log.h"
#include "platform/preference_store.h"

namespace dt {

namespace {
constexpr int lastCharacterIndex = 5;
} // namespace

std::string playerKey(int index) { return "Player" + std::to_string(index); }

bool characterOwned(const PreferenceStore& saved, int index)
{
    if (index == 0)
        return true;
    return index > 0 && index <= lastCharacterIndex && saved.getInt(playerKey(index)) == 1;
}

void selectPlayer(PreferenceStore& saved, Log& log, int index)
{
    log.write("Player Selected" + std::to_string(index));
    if (characterOwned(saved, index))
        saved.setInt(key::SelectedPlayer, index);
}

} // namespace dt
