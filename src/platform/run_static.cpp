/*
 * Collects reset callbacks and runs them in the order of registration.
 */
#include "platform/run_static.h"

#include <vector>

namespace dt {

namespace {
std::vector<std::function<void()>>& resets()
{
    // Being local to the function, the list exists by the first registration, even one made during
    // static initialisation.
    static std::vector<std::function<void()>> all;
    return all;
}
} // namespace

void registerRunReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetRunStatics()
{
    for (auto& reset : resets())
        reset();
}

} // namespace dt
