#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dt {

inline bool boxesMeet(glm::vec3 minA, glm::vec3 maxA, glm::vec3 minB, glm::vec3 maxB)
{
    return glm::all(glm::lessThanEqual(minA, maxB)) && glm::all(glm::lessThanEqual(minB, maxA));
}

// Where an item of an AgentGrid sits: the cells its box covers on the ground.
struct GridPlace {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool placed() const { return x1 >= x0; }
    bool operator==(const GridPlace&) const = default;
};

// A uniform hash grid over the ground (x and z) of items with boxes. An item
// is filed under every cell its box covers and is refiled only when that set
// of cells changes. Item must have `GridPlace gridPlace` and
// `std::uint32_t gridVisit` for the grid's own use.
template <class Item>
class AgentGrid {
public:
    static constexpr float cellSize = 6.0f;

    void place(Item& item, glm::vec3 boxMin, glm::vec3 boxMax)
    {
        if (!finite(boxMin) || !finite(boxMax)) {
            remove(item);
            return;
        }
        reachMin_ = glm::min(reachMin_, glm::vec2(boxMin.x, boxMin.z));
        reachMax_ = glm::max(reachMax_, glm::vec2(boxMax.x, boxMax.z));
        const GridPlace to = cellsOf(boxMin, boxMax);
        if (item.gridPlace == to)
            return;
        remove(item);
        item.gridPlace = to;
        all_.push_back(&item);
        forCells(to, [&](std::int64_t key) { cells_[key].push_back(&item); });
    }

    void remove(Item& item)
    {
        forCells(item.gridPlace, [&](std::int64_t key) {
            const auto cell = cells_.find(key);
            if (cell == cells_.end())
                return;
            std::vector<Item*>& items = cell->second;
            const auto at = std::find(items.begin(), items.end(), &item);
            if (at != items.end()) {
                *at = items.back();
                items.pop_back();
            }
        });
        if (item.gridPlace.placed())
            std::erase(all_, &item);
        item.gridPlace = {};
    }

    // Each item filed in a cell the box touches, once.
    template <class Visit>
    void visit(glm::vec3 boxMin, glm::vec3 boxMax, Visit&& visit) const
    {
        // Only the ground any item ever covered has cells to look at.
        boxMin.x = std::max(boxMin.x, reachMin_.x);
        boxMin.z = std::max(boxMin.z, reachMin_.y);
        boxMax.x = std::min(boxMax.x, reachMax_.x);
        boxMax.z = std::min(boxMax.z, reachMax_.y);
        if (!(boxMin.x <= boxMax.x && boxMin.z <= boxMax.z))
            return;
        const GridPlace cells = cellsOf(boxMin, boxMax);
        // A box over more cells than there are items is quicker answered by each item.
        if (std::size_t(cells.x1 - cells.x0 + 1) * std::size_t(cells.z1 - cells.z0 + 1) > all_.size()) {
            for (Item* item : all_)
                visit(*item);
            return;
        }
        const std::uint32_t mark = ++visits_;
        forCells(cells, [&](std::int64_t key) { visitCell(key, mark, visit); });
    }

    // Each item filed in a cell the segment crosses, once, nearer cells first.
    template <class Visit>
    void visitAlong(glm::vec3 from, glm::vec3 to, Visit&& visit) const
    {
        // Only the part over ground any item ever covered needs walking.
        if (!clip(from, to))
            return;
        const std::uint32_t mark = ++visits_;
        int x = cellOf(from.x);
        int z = cellOf(from.z);
        const int lastX = cellOf(to.x);
        const int lastZ = cellOf(to.z);
        const float dx = to.x - from.x;
        const float dz = to.z - from.z;
        const int stepX = dx > 0 ? 1 : -1;
        const int stepZ = dz > 0 ? 1 : -1;
        // The fraction of the segment at which it crosses the next cell border, each way.
        auto firstBorder = [](float start, float d, int cell, int step) {
            if (d == 0.0f)
                return INFINITY;
            const float border = float(step > 0 ? cell + 1 : cell) * cellSize;
            return (border - start) / d;
        };
        float nextX = firstBorder(from.x, dx, x, stepX);
        float nextZ = firstBorder(from.z, dz, z, stepZ);
        const float spanX = dx != 0.0f ? cellSize / std::abs(dx) : INFINITY;
        const float spanZ = dz != 0.0f ? cellSize / std::abs(dz) : INFINITY;
        const int cells = std::abs(lastX - x) + std::abs(lastZ - z);
        if (std::size_t(cells) > all_.size()) {
            for (Item* item : all_)
                visit(*item);
            return;
        }
        visitCell(keyOf(x, z), mark, visit);
        for (int i = 0; i < cells; ++i) {
            if (nextX < nextZ) {
                x += stepX;
                nextX += spanX;
            } else {
                z += stepZ;
                nextZ += spanZ;
            }
            visitCell(keyOf(x, z), mark, visit);
        }
    }

private:
    static bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    bool clip(glm::vec3& from, glm::vec3& to) const
    {
        float enter = 0.0f;
        float leave = 1.0f;
        const glm::vec2 start{from.x, from.z};
        const glm::vec2 d = glm::vec2(to.x, to.z) - start;
        for (int axis = 0; axis < 2; ++axis) {
            if (d[axis] == 0.0f) {
                if (start[axis] < reachMin_[axis] || start[axis] > reachMax_[axis])
                    return false;
                continue;
            }
            float a = (reachMin_[axis] - start[axis]) / d[axis];
            float b = (reachMax_[axis] - start[axis]) / d[axis];
            if (a > b)
                std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        if (enter > leave)
            return false;
        const glm::vec3 whole = to - from;
        to = from + whole * leave;
        from = from + whole * enter;
        return true;
    }

    // Far beyond any city, still a cell: the cast stays defined.
    static int cellOf(float v) { return static_cast<int>(std::clamp(std::floor(v / cellSize), -1e8f, 1e8f)); }
    static std::int64_t keyOf(int x, int z) { return (std::int64_t(x) << 32) ^ std::uint32_t(z); }

    static GridPlace cellsOf(glm::vec3 boxMin, glm::vec3 boxMax)
    {
        return {cellOf(boxMin.x), cellOf(boxMin.z), cellOf(boxMax.x), cellOf(boxMax.z)};
    }

    template <class Each>
    static void forCells(const GridPlace& p, Each&& each)
    {
        for (int x = p.x0; x <= p.x1; ++x)
            for (int z = p.z0; z <= p.z1; ++z)
                each(keyOf(x, z));
    }

    template <class Visit>
    void visitCell(std::int64_t key, std::uint32_t mark, Visit& visit) const
    {
        const auto cell = cells_.find(key);
        if (cell == cells_.end())
            return;
        for (Item* item : cell->second)
            if (item->gridVisit != mark) {
                item->gridVisit = mark;
                visit(*item);
            }
    }

    std::unordered_map<std::int64_t, std::vector<Item*>> cells_;
    std::vector<Item*> all_;
    mutable std::uint32_t visits_ = 0;
    glm::vec2 reachMin_{INFINITY};
    glm::vec2 reachMax_{-INFINITY};
};

} // namespace dt
