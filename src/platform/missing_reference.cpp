#include "platform/missing_reference.h"

#include "platform/engine.h"

#include <fmt/format.h>

namespace dt {

void reportMissing(const Component& component, std::string_view what)
{
    debugLog().write(
        fmt::format("{} on \"{}\": {} is not set; skipped", component.className(), component.object().name(), what));
}

} // namespace dt
