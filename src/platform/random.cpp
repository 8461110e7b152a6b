#include "platform/random.h"

#include <glm/geometric.hpp>

namespace dt {

// Our own mapping from the raw stream, so a seed gives the same numbers with
// any standard library.
int Random::range(int min, int max)
{
    if (max <= min)
        return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine_() % span));
}

float Random::range(float min, float max)
{
    double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

glm::vec3 Random::insideUnitSphere()
{
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

} // namespace dt
