/*
 * Checks how triangleRuns cuts an index list into stretches of triangles that do or do not sample
 * the font atlas. A triangle counts as solid only when all three corners carry the white pixel's
 * coordinates, and neighbours of the same kind share a run.
 */
#include "app/ui_draw_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace dt::test {
namespace {

TEST(DesktopUiTriangleRuns, TrianglesSplitWhereTheyStartOrStopSamplingTheAtlas)
{
    const ImVec2 white{0.5f, 0.5f};
    // Vertex 0..2 on the white pixel, 3 a glyph's corner.
    std::vector<ImDrawVert> vertices(4);
    for (int v = 0; v < 3; ++v)
        vertices[static_cast<std::size_t>(v)].uv = white;
    vertices[3].uv = {0.1f, 0.2f};

    struct Case {
        const char* name;
        std::vector<ImDrawIdx> indices;
        std::vector<TriangleRun> runs;
    };
    // A run reads first index, index count, textured. In the label case the middle two triangles
    // both touch vertex 3, so they join into {3, 6, true}.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"solid shapes only", {0, 1, 2, 2, 1, 0}, {{0, 6, false}}},
        {"one glyph corner makes a textured triangle", {0, 1, 3}, {{0, 3, true}}},
        {"a label between two panels",
         {0, 1, 2, 3, 1, 2, 3, 0, 1, 0, 1, 2},
         {{0, 3, false}, {3, 6, true}, {9, 3, false}}},
        {"a trailing partial triangle is ignored", {0, 1, 2, 3}, {{0, 3, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(triangleRuns(c.indices, vertices, white), c.runs);
    }
}

} // namespace
} // namespace dt::test
