#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace dt {

Log::Log(std::size_t window) : window_(std::max<std::size_t>(window, 4)) { lines_.reserve(window_); }

void Log::write(std::string line)
{
    if (echo_)
        std::fprintf(stderr, "%s\n", line.c_str());
    // A quarter of the window at a time, so each line is moved a few times at most.
    if (lines_.size() == window_)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(window_ / 4));
    lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view text) const
{
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace dt
