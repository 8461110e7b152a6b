#pragma once

#include "app/gl_objects.h"
#include "app/gl_program.h"

struct ImDrawData;

namespace dt {

// Draws ImGui's draw lists with OpenGL (ES) 3. Solid shapes skip the font
// texture, which saves software renderers much of the interface's cost.
// Needs a current GL context for its whole life; the ImGui context must have
// its font atlas built.
class UiDrawData {
public:
    explicit UiDrawData(GlslDialect dialect);
    UiDrawData(const UiDrawData&) = delete;
    UiDrawData& operator=(const UiDrawData&) = delete;

    void render(const ImDrawData& data);

private:
    GlProgram program_;
    GlTexture atlas_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
};

} // namespace dt
