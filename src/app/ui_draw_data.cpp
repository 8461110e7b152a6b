#include "app/ui_draw_data.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace dt {

namespace {

const char* const vertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main()
{
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const plainFragmentBody = R"(
in vec4 vColour;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// The atlas has a single channel, so the red component is the glyph's coverage and only scales
// alpha.
const char* const textFragmentBody = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r); }
)";

// Exact float comparison is enough, because ImGui copies this very coordinate into the vertices of
// its solid shapes.
bool onWhite(const ImDrawVert& v, ImVec2 white) { return v.uv.x == white.x && v.uv.y == white.y; }

// With a buffer bound, GL reads these pointer parameters as byte offsets into it.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace

std::vector<TriangleRun> triangleRuns(std::span<const ImDrawIdx> indices, std::span<const ImDrawVert> vertices,
                                      ImVec2 whitePixel)
{
    std::vector<TriangleRun> runs;
    for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const bool textured =
            !(onWhite(vertices[indices[i]], whitePixel) && onWhite(vertices[indices[i + 1]], whitePixel) &&
              onWhite(vertices[indices[i + 2]], whitePixel));
        if (runs.empty() || runs.back().textured != textured)
            runs.push_back({static_cast<unsigned>(i), 0, textured});
        runs.back().indexCount += 3;
    }
    return runs;
}

UiDrawData::UiDrawData(GlslDialect dialect)
    : plainProgram_("interface", vertexBody, plainFragmentBody, dialect),
      textProgram_("interface text", vertexBody, textFragmentBody, dialect)
{
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    fonts.GetTexDataAsAlpha8(&pixels, &width, &height);
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    // Atlas rows are packed one byte a pixel. The default alignment of 4 would skew the glyphs
    // whenever the width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and GL's default minifying filter would need them for the texture
    // to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(atlas_.id())));

    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // The index buffer binding is stored in the vertex array, so render gets it back by binding
    // the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    constexpr GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the colour bytes 0..255 to 0..1, as the shaders expect.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

SceneStats UiDrawData::render(const ImDrawData& data)
{
    SceneStats stats;
    const glm::vec2 size{data.DisplaySize.x, data.DisplaySize.y};
    if (size.x <= 0.0f || size.y <= 0.0f || data.TotalVtxCount == 0)
        return stats;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    // Drawing coordinates run from the top left, y down.
    const glm::mat4 projection = glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f);
    for (const GlProgram* program : {&plainProgram_, &textProgram_}) {
        program->use();
        glUniformMatrix4fv(program->uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    }
    glUniform1i(textProgram_.uniform("uAtlas"), 0);
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const ImVec4 clip = cmd.ClipRect;
            if (clip.z <= clip.x || clip.w <= clip.y)
                continue;
            // GL's scissor box counts from the bottom left.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(size.y - clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            const std::span<const ImDrawIdx> indices(list.IdxBuffer.Data + cmd.IdxOffset, cmd.ElemCount);
            const std::span<const ImDrawVert> vertices(list.VtxBuffer.Data + cmd.VtxOffset,
                                                       static_cast<std::size_t>(list.VtxBuffer.Size) - cmd.VtxOffset);
            for (const TriangleRun& run : triangleRuns(indices, vertices, white)) {
                (run.textured ? textProgram_ : plainProgram_).use();
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               byteOffset((cmd.IdxOffset + run.firstIndex) * sizeof(ImDrawIdx)));
                ++stats.drawCalls;
                stats.triangles += run.indexCount / 3;
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return stats;
}

} // namespace dt
