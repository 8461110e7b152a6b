#include "app/quality_choice.h"

namespace dt {

int chooseQualityLevel(const LevelFrameTimes& milliseconds)
{
    for (int level = static_cast<int>(milliseconds.size()) - 1; level >= fullResolutionLevel; --level) {
        const std::optional<double>& measured = milliseconds[static_cast<std::size_t>(level)];
        if (measured && *measured <= targetFrameMilliseconds)
            return level;
    }
    const std::optional<double>& full = milliseconds[fullResolutionLevel];
    return full && *full > fullResolutionLimitMilliseconds ? fullResolutionLevel - 1 : fullResolutionLevel;
}

} // namespace dt
