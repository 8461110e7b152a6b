#include "platform/physics/internal/agent_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace dt {
namespace {

struct Item {
    GridPlace gridPlace;
    std::uint32_t gridVisit = 0;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

using Found = std::set<const Item*>;

// Whether the segment's shadow on the ground crosses the item's box there.
bool crossesOnTheGround(const Item& item, glm::vec3 from, glm::vec3 to)
{
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis : {0, 2}) {
        const float d = to[axis] - from[axis];
        if (d == 0.0f) {
            if (from[axis] < item.min[axis] || from[axis] > item.max[axis])
                return false;
            continue;
        }
        float a = (item.min[axis] - from[axis]) / d;
        float b = (item.max[axis] - from[axis]) / d;
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    return enter <= leave;
}

// Items moved about at random, some across many cells, some far out: every
// item whose box a query touches is visited, once, whatever way it came.
TEST(AgentGridTest, BoxAndSegmentQueriesFindWhatABruteForceSearchFinds)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-60.0f, 60.0f);
    std::uniform_real_distribution<float> size(0.2f, 14.0f);
    AgentGrid<Item> grid;
    std::vector<Item> items(40);
    for (int round = 0; round < 30; ++round) {
        for (Item& item : items) {
            const glm::vec3 at{along(random), 0.0f, along(random)};
            item.min = at;
            item.max = at + glm::vec3(size(random), 1.8f, size(random));
            grid.place(item, item.min, item.max);
        }
        for (int query = 0; query < 20; ++query) {
            const glm::vec3 lo{along(random), 0.0f, along(random)};
            const glm::vec3 hi = lo + glm::vec3(size(random) * 3.0f, 2.0f, size(random));
            Found expected;
            for (const Item& item : items)
                if (boxesMeet(item.min, item.max, lo, hi))
                    expected.insert(&item);
            Found visited;
            int visits = 0;
            grid.visit(lo, hi, [&](Item& item) {
                ++visits;
                if (boxesMeet(item.min, item.max, lo, hi))
                    visited.insert(&item);
            });
            EXPECT_EQ(visited, expected);
            EXPECT_LE(visits, int(items.size()));

            // Segments every way, short and long, some starting far outside.
            const glm::vec3 from{along(random) * 2.0f, 1.0f, along(random) * 2.0f};
            const glm::vec3 to{along(random) * 2.0f, 1.0f, along(random) * 2.0f};
            Found crossed;
            for (const Item& item : items)
                if (crossesOnTheGround(item, from, to))
                    crossed.insert(&item);
            Found walked;
            std::set<const Item*> seen;
            grid.visitAlong(from, to, [&](Item& item) {
                EXPECT_TRUE(seen.insert(&item).second) << "visited twice";
                if (crossesOnTheGround(item, from, to))
                    walked.insert(&item);
            });
            EXPECT_EQ(walked, crossed);
        }
    }
}

TEST(AgentGridTest, RemovedAndUnplaceableItemsAreNotVisited)
{
    AgentGrid<Item> grid;
    Item kept, removed, lost;
    grid.place(kept, {0, 0, 0}, {1, 1, 1});
    grid.place(removed, {0.5f, 0, 0.5f}, {1.5f, 1, 1.5f});
    grid.place(lost, {2, 0, 2}, {3, 1, 3});
    grid.remove(removed);
    grid.place(lost, {NAN, 0, 0}, {1, 1, 1});
    const glm::vec3 everywhere{1000.0f};
    Found found;
    grid.visit(-everywhere, everywhere, [&](Item& item) { found.insert(&item); });
    EXPECT_EQ(found, Found{&kept});
    found.clear();
    grid.visitAlong({-50, 1, 0.5f}, {50, 1, 0.5f}, [&](Item& item) { found.insert(&item); });
    EXPECT_EQ(found, Found{&kept});
    // A box far beyond any item, or not a box at all, finds nothing.
    found.clear();
    grid.visit({1e30f, 0, 1e30f}, {INFINITY, 1, INFINITY}, [&](Item& item) { found.insert(&item); });
    grid.visit({NAN, 0, 0}, {1, 1, 1}, [&](Item& item) { found.insert(&item); });
    EXPECT_TRUE(found.empty());
}

} // namespace
} // namespace dt
