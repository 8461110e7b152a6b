#include "platform/missing_reference.h"

#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene_object.h"

#include <fmt/format.h>

namespace dt {

void reportMissing(const Component& component, std::string_view what)
{
    component.debugLog().write(
        fmt::format("{} on \"{}\": {} is not set; skipped", component.className(), component.object().name(), what));
}

} // namespace dt
