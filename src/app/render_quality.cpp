#include "app/render_quality.h"

#include <algorithm>
#include <array>

namespace dt {

RenderQuality renderQuality(int level)
{
    static constexpr std::array<RenderQuality, 3> levels{{
        {0.4f, false, ShadowKind::None, 120.0f},
        // The default: the whole picture at full resolution.
        {1.0f, false, ShadowKind::Blob, 180.0f},
        {1.0f, false, ShadowKind::Map, 500.0f},
    }};
    return levels[static_cast<std::size_t>(std::clamp(level, 0, 2))];
}

} // namespace dt
