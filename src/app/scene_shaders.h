#pragma once

#include "platform/render/render_shape.h"

#include <string>

namespace dt::shaders {

// Shader bodies for the scene renderer; see shaderSource() for the version
// line.

// Where each vertex input sits: SceneRenderer's vertex layouts and the shader
// text both take the numbers from here.
namespace attribute {
// A shape's mesh, per vertex.
inline constexpr unsigned position = 0;
inline constexpr unsigned normal = 1;
inline constexpr unsigned stretch = 2;
// A ShapeInstance, per instance: the model matrix's three rows from modelRow0 on.
inline constexpr unsigned modelRow0 = 3;
inline constexpr unsigned size = 6;
inline constexpr unsigned scale = 7;
inline constexpr unsigned colour = 8;
inline constexpr unsigned patternColour = 9;
inline constexpr unsigned firstInstanced = modelRow0;
inline constexpr unsigned lastInstanced = patternColour;
// A blob shadow: the quad's corner per vertex, the blob per instance.
inline constexpr unsigned blobCorner = 0;
inline constexpr unsigned blob = 1;
} // namespace attribute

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
