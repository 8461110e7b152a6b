#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace dt {

// Screen pixels (drawable pixels, origin bottom-left) from the window's mouse
// coordinates (window points, origin top-left), which differ on high-density displays.
glm::vec2 windowToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// Screen pixels from a touch position given as 0..1 of the window, origin top-left.
glm::vec2 fingerToScreen(glm::vec2 normalized, glm::ivec2 drawableSize);

// W A S D (or the arrow keys) as the "Horizontal" and "Vertical" axes: -1, 0 or 1 each, and 0
// while both keys of a pair are held.
class KeyboardAxes {
public:
    enum class Key { Left, Right, Up, Down };

    // Returns whether the axes changed.
    bool set(Key key, bool down);
    glm::vec2 value() const;

private:
    bool held_[4]{};
};

// Small finger ids for Input: the mouse's primary button is finger 0, and
// each real finger gets the lowest free id from 1 up while it is down.
class FingerIds {
public:
    static constexpr int mouse = 0;

    int press(std::int64_t deviceFinger);
    std::optional<int> find(std::int64_t deviceFinger) const;
    // Forgets the finger; its id, if it was known.
    std::optional<int> release(std::int64_t deviceFinger);

private:
    std::vector<std::pair<std::int64_t, int>> down_;
};

} // namespace dt
