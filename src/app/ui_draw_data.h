#pragma once

#include "app/gl_objects.h"
#include "app/gl_program.h"
#include "app/scene_renderer.h"

#include <imgui.h>

#include <span>
#include <vector>

namespace dt {

// A stretch of a draw command's triangles that all sample the font atlas, or
// of which none does: only text and images need the texture.
struct TriangleRun {
    unsigned firstIndex;
    unsigned indexCount;
    bool textured;
    bool operator==(const TriangleRun&) const = default;
};

// `indices` are one command's, three to a triangle, into `vertices`; a
// triangle is plain when all its corners sit on the atlas's white pixel.
std::vector<TriangleRun> triangleRuns(std::span<const ImDrawIdx> indices, std::span<const ImDrawVert> vertices,
                                      ImVec2 whitePixel);

// Draws ImGui's draw lists with OpenGL (ES) 3. Solid shapes are drawn by a
// program without the font texture: a software renderer pays for a texture
// fetch on every pixel a program covers, whatever branch it takes.
// Needs a current GL context for its whole life; the ImGui context must have
// its font atlas built.
class UiDrawData {
public:
    explicit UiDrawData(GlslDialect dialect);
    UiDrawData(const UiDrawData&) = delete;
    UiDrawData& operator=(const UiDrawData&) = delete;

    // Gives the draw calls and triangles it took.
    SceneStats render(const ImDrawData& data);

private:
    GlProgram plainProgram_;
    GlProgram textProgram_;
    GlTexture atlas_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
};

} // namespace dt
