#include "app/scene_renderer.h"
#include "app/ui_renderer.h"
#include "app/window.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dt::test {
namespace {

// The renderer is meant to move to phones: every shader must also build as GLSL ES 3.00.
TEST(DisplayShaders, EveryShaderBuildsForOpenGlEs3)
{
    WindowSettings settings;
    settings.es = true;
    std::string why;
    auto window = Window::open(settings, why);
    if (!window)
        FAIL() << "no OpenGL ES 3.0 context here: " << why;
    try {
        SceneRenderer scene(GlslDialect::Es300);
        UiRenderer ui(GlslDialect::Es300);
    } catch (const std::runtime_error& e) {
        FAIL() << e.what();
    }
}

} // namespace
} // namespace dt::test
