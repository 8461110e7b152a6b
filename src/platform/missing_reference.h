#pragma once

#include <string_view>

namespace dt {

class Component;

// Content that forgot something a component needs (a reference, a list entry,
// a template) gets one log line naming the component, its object and the
// missing `what`; the caller skips the step.
void reportMissing(const Component& component, std::string_view what);

} // namespace dt
