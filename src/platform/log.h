#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dt {

// The debug log. Every line is kept so tests and scenarios can read it back;
// echoing to stderr is for people watching a run.
class Log {
public:
    void write(std::string line);
    bool contains(std::string_view text) const;
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

} // namespace dt
