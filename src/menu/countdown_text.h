#pragma once

#include <string>

namespace dt {

// The daily reward's waiting time, e.g. "5h07m 09s": hours unpadded, minutes
// and seconds in two digits. Rounded to whole seconds first, so a remainder
// such as 59.7 s reads as the next minute instead of "60s".
std::string waitingTimeText(float remainingSeconds);

// A number in the "#" format: rounded to a whole number (halves away from
// zero), and nothing at all when that is 0.
std::string hashFormat(float value);

} // namespace dt
