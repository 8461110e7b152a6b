#include "platform/character/camera_axis_input.h"

#include "platform/input/input.h"
#include "platform/run_static.h"

namespace dt::camera_input {

namespace {
// Empty means the default: the engine's own axes.
RunStatic<AxisProvider>& provider()
{
    static RunStatic<AxisProvider> current{AxisProvider{}};
    return current;
}
} // namespace

void setAxisProvider(AxisProvider replacement) { provider() = std::move(replacement); }

float axis(const Input& engineInput, std::string_view name)
{
    const AxisProvider& custom = provider().value();
    return custom ? custom(engineInput, name) : engineInput.axis(name);
}

} // namespace dt::camera_input
