#include "app/input_mapping.h"

#include <algorithm>

namespace dt {

glm::vec2 windowToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    // A window of 800x600 drawn at 1600x1200 has scale 2, so the point (100, 50) becomes (200,
    // 1200 - 100) = (200, 1100). The max avoids a division by zero when the window has no size.
    glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    glm::vec2 p = windowPoint * scale;
    return {p.x, static_cast<float>(drawableSize.y) - p.y};
}

glm::vec2 fingerToScreen(glm::vec2 normalized, glm::ivec2 drawableSize)
{
    return {normalized.x * static_cast<float>(drawableSize.x),
            (1.0f - normalized.y) * static_cast<float>(drawableSize.y)};
}

bool KeyboardAxes::set(Key key, bool down)
{
    glm::vec2 before = value();
    held_[static_cast<int>(key)] = down;
    return value() != before;
}

glm::vec2 KeyboardAxes::value() const
{
    auto axis = [](bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); };
    return {axis(held_[static_cast<int>(Key::Left)], held_[static_cast<int>(Key::Right)]),
            axis(held_[static_cast<int>(Key::Down)], held_[static_cast<int>(Key::Up)])};
}

int FingerIds::press(std::int64_t deviceFinger)
{
    // A second press of a finger that is already down keeps its id.
    if (auto known = find(deviceFinger))
        return *known;
    int id = mouse + 1;
    // With ids 1 and 3 in use, the search stops at 2.
    while (std::ranges::any_of(down_, [id](const auto& entry) { return entry.second == id; }))
        ++id;
    down_.emplace_back(deviceFinger, id);
    return id;
}

std::optional<int> FingerIds::find(std::int64_t deviceFinger) const
{
    auto found = std::ranges::find(down_, deviceFinger, &std::pair<std::int64_t, int>::first);
    return found == down_.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<int> FingerIds::release(std::int64_t deviceFinger)
{
    auto id = find(deviceFinger);
    std::erase_if(down_, [deviceFinger](const auto& entry) { return entry.first == deviceFinger; });
    return id;
}

} // namespace dt
