#pragma once

#include "app/gl_program.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace dt {

struct WindowSettings {
    std::string title = "Downtown";
    glm::ivec2 size{1280, 720};
    // Wait for the display's refresh on each swap (off for benchmarks).
    bool vsync = true;
    // An OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core.
    bool es = false;
    // Shrink `size` to the screen it opens on when it would not fit there;
    // off for a size asked for in so many pixels.
    bool fitScreen = true;
};

// The size a window opens at on a screen whose usable area is `usable`: as
// wanted where it fits, else shrunk with a margin to spare, keeping its shape.
glm::ivec2 fitOnScreen(glm::ivec2 wanted, glm::ivec2 usable);

// A resizable SDL window with its GL context current. Owns SDL's video.
class Window {
public:
    // Null when there is no display or no context to be had; `why` says which.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const;
    // Pixels to draw into; larger than size() on high-density displays.
    glm::ivec2 drawableSize() const;
    void resize(glm::ivec2 size);
    void toggleFullscreen();
    // Hands what has been drawn to the driver without waiting for it.
    void submit();
    void swap();
    GlslDialect dialect() const { return dialect_; }
    // Whether each swap waits for the display's refresh.
    bool vsync() const { return vsync_; }
    // Where the driver cannot wait for the refresh, vsync() stays false.
    void setVsync(bool wanted);
    // The context as the driver names it: "OpenGL ES 3.2 Mesa ..." or
    // "OpenGL 4.5 (Core Profile) Mesa ...", with the renderer after it.
    std::string contextName() const;
    // The density the display reports; 0 where it reports none.
    float reportedDotsPerInch() const;
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlslDialect dialect_ = GlslDialect::Desktop330;
    bool vsync_ = false;
};

} // namespace dt
