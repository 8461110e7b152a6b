#include "platform/log.h"

#include <cstdio>

namespace dt {

void Log::write(std::string line)
{
    if (echo_)
        std::fprintf(stderr, "%s\n", line.c_str());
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
