#include "app/ui_context.h"

#include <imgui.h>

namespace dt {

ImGuiContext* createUiContext()
{
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    return context;
}

} // namespace dt
