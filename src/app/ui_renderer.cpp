#include "app/ui_renderer.h"

#include "app/ui_context.h"

#include "app/ui_draw_data.h"
#include "app/ui_fonts.h"
#include "app/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace dt {

namespace {
void drawOverlay(ImDrawList& list, const UiFonts& fonts, const std::vector<std::string>& lines, float screenHeight)
{
    if (lines.empty())
        return;
    const float size = std::max(16.0f, screenHeight / 45.0f);
    ImFont* font = fonts.forSize(size);
    float width = 0.0f;
    for (const std::string& line : lines)
        width = std::max(width, font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.c_str()).x);
    const float pad = size * 0.5f;
    list.AddRectFilled({0, 0}, {width + 2 * pad, size * static_cast<float>(lines.size()) + 2 * pad},
                       IM_COL32(0, 0, 0, 170));
    float y = pad;
    for (const std::string& line : lines) {
        list.AddText(font, size, {pad, y}, IM_COL32(255, 255, 255, 255), line.c_str());
        y += size;
    }
}
} // namespace

UiRenderer::UiRenderer(GlslDialect dialect) : context_(createUiContext())
{
    fonts_ = std::make_unique<UiFonts>();
    painter_ = std::make_unique<UiPainter>(*fonts_);
    output_ = std::make_unique<UiDrawData>(dialect);
}

UiRenderer::~UiRenderer()
{
    // Members outlive the destructor's body, so the output is released by hand while the ImGui
    // context still exists.
    output_.reset();
    ImGui::DestroyContext(context_);
}

SceneStats UiRenderer::draw(const World& world, glm::ivec2 size, const std::vector<std::string>& overlay)
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(size.x), static_cast<float>(size.y)};
    // ImGui's own clock is unused: the interface takes no input through it.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    painter_->paint(world, list, io.DisplaySize.y);
    drawOverlay(*ImGui::GetForegroundDrawList(), *fonts_, overlay, io.DisplaySize.y);
    ImGui::Render();
    return output_->render(*ImGui::GetDrawData());
}

} // namespace dt
