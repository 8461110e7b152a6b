#include "app/window.h"

#include "app/gl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace dt {

namespace {
// A variable set to an empty string counts as unset.
bool envSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL falls back on drivers that draw nowhere; they are only wanted on request.
bool noRealDisplay()
{
    if (envSet("SDL_VIDEODRIVER"))
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}
// The area a new window may take on the display it opens on (display 0, where
// a centred window goes), without panels and docks where SDL knows them.
std::optional<glm::ivec2> usableScreen()
{
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0)
        return std::nullopt;
    if (area.w <= 0 || area.h <= 0)
        return std::nullopt;
    return glm::ivec2(area.w, area.h);
}
} // namespace

glm::ivec2 fitOnScreen(glm::ivec2 wanted, glm::ivec2 usable)
{
    if (wanted.x <= usable.x && wanted.y <= usable.y)
        return wanted;
    // Room for a frame and title bar round the window.
    constexpr float share = 0.95f;
    const float scale = std::min(share * static_cast<float>(usable.x) / static_cast<float>(wanted.x),
                                 share * static_cast<float>(usable.y) / static_cast<float>(wanted.y));
    return glm::max(glm::ivec2(glm::vec2(wanted) * scale), glm::ivec2(1));
}

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& why)
{
    // Without a display server SDL would probe on and settle for one of its
    // invisible drivers; the caller then plays headless instead.
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) {
        why = "no DISPLAY or WAYLAND_DISPLAY";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window);
    if (noRealDisplay()) {
        why = "no display";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->dialect_ = settings.es ? GlslDialect::Es300 : GlslDialect::Desktop330;
    glm::ivec2 size = settings.size;
    if (const std::optional<glm::ivec2> usable = usableScreen(); settings.fitScreen && usable)
        size = fitOnScreen(size, *usable);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                  size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        why = SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        why = std::string("no OpenGL ") + (settings.es ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
        return nullptr;
    }
    w->setVsync(settings.vsync);
    return w;
}

void Window::setVsync(bool wanted)
{
    // With vsync, a late swap tears rather than stalls where the driver allows it.
    if (!wanted) {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    } else {
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    }
}

Window::~Window()
{
    // The context goes before its window and the video subsystem last. Either handle is still null
    // when opening stopped early.
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const
{
    glm::ivec2 s;
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const
{
    glm::ivec2 s;
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

void Window::resize(glm::ivec2 size) { SDL_SetWindowSize(window_, size.x, size.y); }

void Window::toggleFullscreen()
{
    // The desktop flag contains the plain fullscreen bit, so the test holds for either kind of
    // fullscreen; passing 0 goes back to a window.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string Window::contextName() const
{
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    std::string version = text(GL_VERSION);
    // An ES driver names the API itself; a desktop one gives the number alone.
    if (!version.starts_with("OpenGL"))
        version = "OpenGL " + version;
    return version + " (" + text(GL_RENDERER) + ")";
}

float Window::reportedDotsPerInch() const
{
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f))
        return 0.0f;
    return diagonal;
}

void Window::submit() { glFlush(); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

} // namespace dt
