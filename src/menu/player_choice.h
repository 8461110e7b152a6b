#pragma once

#include <string>

namespace dt {

class Log;
class PreferenceStore;

// Character ownership as the progress store keeps it: character 0 is everyone's,
// characters 1 to 5 are owned when "Player" + index reads 1.

std::string playerKey(int index);
bool characterOwned(const PreferenceStore& saved, int index);

// Logs "Player Selected" + index, then stores the index as "SelectedPlayer"
// when that character is owned; other indices change nothing.
void selectPlayer(PreferenceStore& saved, Log& log, int index);

} // namespace dt
