#pragma once

struct ImGuiContext;

namespace dt {

// A Dear ImGui context made current, that keeps no settings or log file: it
// only draws, so it has no window layout to remember between runs.
ImGuiContext* createUiContext();

} // namespace dt
