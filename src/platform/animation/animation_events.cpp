#include "platform/animation/animation_events.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dt {

std::vector<std::size_t> eventsPassed(const AnimationState& state, float from, float to, bool fromIncluded)
{
    std::vector<std::pair<float, std::size_t>> passed;
    auto inWindow = [&](float at) { return (fromIncluded ? at >= from : at > from) && at <= to; };
    // A looping state passes each event again in every play it runs through.
    const float firstPlay = state.loop ? std::floor(from) : 0.0f;
    const float lastPlay = state.loop ? std::floor(to) : 0.0f;
    for (float play = firstPlay; play <= lastPlay; play += 1.0f)
        for (std::size_t i = 0; i < state.events.size(); ++i)
            if (float at = play + state.events[i].normalizedTime; inWindow(at))
                passed.emplace_back(at, i);
    std::stable_sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::size_t> order;
    order.reserve(passed.size());
    for (const auto& p : passed)
        order.push_back(p.second);
    return order;
}

} // namespace dt
