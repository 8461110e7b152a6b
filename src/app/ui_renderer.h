#pragma once

#include "app/gl_program.h"
#include "app/scene_renderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;

namespace dt {

class UiDrawData;
class UiFonts;
class UiPainter;
class World;

// Draws the interface over the scene with Dear ImGui's draw lists. ImGui only
// draws here: it never sees the player's input.
// Needs a current GL context for its whole life.
class UiRenderer {
public:
    explicit UiRenderer(GlslDialect dialect = GlslDialect::Desktop330);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The interface of `world` over the whole default framebuffer, then the
    // overlay lines (if any) in a box at the top left.
    // Gives the draw calls and triangles it took.
    SceneStats draw(const World& world, glm::ivec2 size, const std::vector<std::string>& overlay);

private:
    ImGuiContext* context_;
    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<UiDrawData> output_;
};

} // namespace dt
