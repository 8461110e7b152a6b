/*
 * Turns seconds and plain numbers into display text, rounding each once before formatting.
 */
#include "menu/countdown_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace dt {

std::string waitingTimeText(float remainingSeconds)
{
    // Negative time counts as 0; 3725.4 becomes 3725 and reads "1h02m 05s".
    long long total = std::llround(std::max(0.0f, remainingSeconds));
    return fmt::format("{}h{:02}m {:02}s", total / 3600, total % 3600 / 60, total % 60);
}

std::string hashFormat(float value)
{
    long long whole = std::llround(value);
    return whole == 0 ? std::string() : std::to_string(whole);
}

} // namespace dt
