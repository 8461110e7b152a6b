#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

// The debug log. The recent lines are kept so tests and scenarios can read
// them back; older ones have been echoed already, so a long session does not
// grow it without bound. Echoing to stderr is for people watching a run.
class Log {
public:
    static constexpr std::size_t defaultWindow = 4096;

    // Keeps at least the last window * 3/4 lines and never more than `window`.
    explicit Log(std::size_t window = defaultWindow);

    void write(std::string line);
    bool contains(std::string_view text) const;
    // Oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    std::size_t window_;
    bool echo_ = false;
};

} // namespace dt
