#pragma once

#include "platform/component.h"

#include <glm/glm.hpp>

namespace dt {

enum class ShapeKind { Box, Cylinder, Sphere, Capsule, Plane };

// Markings drawn on a shape's faces, measured in metres along each face.
// They follow the flat faces of boxes and planes; round shapes get them
// projected roughly.
enum class SurfacePattern {
    None,
    // Squares of `colour` and `patternColour`, `patternScale` metres wide.
    Checker,
    // Window panes of `patternColour` on the side faces, one bay every
    // `patternScale` metres across and up; roofs and floors stay plain.
    Windows,
    // A road along the shape's local z axis: a dashed centre line and two edge
    // lines of `patternColour` on the top face, one dash every `patternScale` metres.
    RoadMarkings,
    // Bands of `patternColour` across the local x axis, `patternScale` metres
    // apart (a pedestrian crossing, a barrier).
    Stripes,
    // No markings, and lit by itself: `colour` whatever light or shade falls
    // on it (a flash, a flame).
    Glow,
};

// What the desktop front end draws for a scene object: a lit shape at the
// object's transform. Plain data; headless runs keep it and draw nothing.
// Hidden with its object (inactive in hierarchy) or when disabled.
class RenderShape : public Component {
public:
    ShapeKind shape = ShapeKind::Box;
    // Local extents before the transform's scale. Box: its three edges. Plane:
    // x and z (it lies flat, facing +y, seen from both sides). Sphere: the
    // diameter along each axis. Cylinder and capsule: x and z diameters, y the
    // whole height (a capsule's caps are round with the x diameter).
    glm::vec3 size{1.0f};
    // Where the shape's centre sits in the object's local space, e.g. half a
    // building's height so that the object's pivot stays on the ground.
    glm::vec3 centre{0.0f};
    // An alpha below 1 draws the shape see-through.
    glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
    // Scales the alpha it is drawn with, without touching `colour`: below 1
    // while something is seen through it (a follow camera's view), which
    // leaves its shadow as it is.
    float opacity = 1.0f;
    glm::vec4 drawnColour() const { return {glm::vec3(colour), colour.a * opacity}; }
    SurfacePattern pattern = SurfacePattern::None;
    glm::vec4 patternColour{1.0f};
    float patternScale = 1.0f;
    // Opaque shapes other than planes drop a shadow: a soft blot at their foot
    // near the camera at quality 1, a real shadow at quality 2. Turn it off
    // for flat things lying on the ground, such as road slabs.
    bool castShadow = true;
};

} // namespace dt
