#pragma once

#include "platform/render/render_shape.h"

#include <string>

namespace dt::shaders {

// Shader bodies for the scene renderer; see shaderSource() for the version
// line. Attribute locations match SceneRenderer's vertex layouts.

// Lit shapes with fog, one variant per surface pattern, with or without the shadow map.
std::string shapeVertex(SurfacePattern pattern, bool shadowMap);
std::string shapeFragment(SurfacePattern pattern, bool shadowMap);
// Depth only, from the light, for the shadow map.
extern const std::string depthVertex;
extern const std::string depthFragment;
// The sky gradient and sun behind everything.
extern const std::string skyVertex;
extern const std::string skyFragment;
// Stretches the picture drawn at a lower resolution over the window.
extern const std::string presentVertex;
extern const std::string presentFragment;
// Soft blots under shapes.
extern const std::string blobVertex;
extern const std::string blobFragment;

} // namespace dt::shaders
