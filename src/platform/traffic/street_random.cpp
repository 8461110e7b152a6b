#include "platform/traffic/street_random.h"

#include "platform/run_static.h"

namespace dt {

Random& streetRandom()
{
    static RunStatic<Random> random{Random(7)};
    return random.value();
}

void seedStreetRandom(std::uint32_t gameSeed) { streetRandom().seed(gameSeed); }

} // namespace dt
