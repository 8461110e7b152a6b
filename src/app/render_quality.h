#pragma once

namespace dt {

enum class ShadowKind { None, Blob, Map };

// What each quality level (Application::qualityLevel, 0..2) costs the renderer.
struct RenderQuality {
    // The 3D picture is drawn at this fraction of the window's pixels and
    // stretched; the interface is always drawn at full resolution.
    float resolutionScale;
    // Stretch by repeating pixels rather than blending them: crisp at a
    // scale of one half, and cheaper for a software renderer.
    bool sharpUpscale;
    ShadowKind shadows;
    // Metres; shapes beyond are not drawn and fog hides the edge.
    float drawDistance;
};

// Levels outside 0..2 get the nearest level.
RenderQuality renderQuality(int level);

} // namespace dt
