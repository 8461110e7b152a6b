#pragma once

#include <string_view>

namespace dt {

class Component;

// Content that forgot a reference gets one log line, and the step is skipped.
void reportMissing(const Component& component, std::string_view field);

} // namespace dt
