#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace dt {

class PedestrianController;

// Who walks where this frame, for pedestrians keeping out of each other's way
// and out of the player's: the walking pedestrians in a grid of cells, and
// where the player is. Rebuilt at most once a frame, on first use.
class Crowd {
public:
    static Crowd& current();

    void join(PedestrianController& member);
    void leave(PedestrianController& member);

    // Other walkers within `radius` of `point` (may include `point`'s own walker).
    template <class Visit>
    void near(glm::vec3 point, float radius, Visit&& visit);
    // The player on foot or in his vehicle; false when there is none.
    bool player(glm::vec3& position);

    static constexpr float cellSize = 4.0f;

private:
    void refresh();
    static std::int64_t cellOf(int x, int z) { return (std::int64_t(x) << 32) ^ std::uint32_t(z); }

    struct Entry {
        std::int64_t cell;
        PedestrianController* member;
        glm::vec3 position;
    };
    std::vector<PedestrianController*> members_;
    std::vector<Entry> cells_;
    std::uint64_t builtAt_ = ~std::uint64_t(0);
    const void* builtFor_ = nullptr;
    bool hasPlayer_ = false;
    glm::vec3 player_{0.0f};
};

} // namespace dt

#include "platform/traffic/pedestrian_controller.h"

#include <algorithm>
#include <cmath>

namespace dt {

template <class Visit>
void Crowd::near(glm::vec3 point, float radius, Visit&& visit)
{
    refresh();
    const int x0 = static_cast<int>(std::floor((point.x - radius) / cellSize));
    const int x1 = static_cast<int>(std::floor((point.x + radius) / cellSize));
    const int z0 = static_cast<int>(std::floor((point.z - radius) / cellSize));
    const int z1 = static_cast<int>(std::floor((point.z + radius) / cellSize));
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const std::int64_t key = cellOf(x, z);
            auto it = std::lower_bound(cells_.begin(), cells_.end(), key,
                                       [](const Entry& e, std::int64_t k) { return e.cell < k; });
            for (; it != cells_.end() && it->cell == key; ++it)
                if (glm::distance(it->position, point) <= radius)
                    visit(*it->member, it->position);
        }
}

} // namespace dt
