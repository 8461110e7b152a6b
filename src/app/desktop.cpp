#include "app/desktop.h"

#include "app/game_session.h"
#include "platform/engine.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>

namespace dt {

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window()
    {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

} // namespace

std::optional<int> runDesktop(const Options& options)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return std::nullopt;
    Window w;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    w.window = SDL_CreateWindow("Downtown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w.window)
        return std::nullopt;
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        std::fprintf(stderr, "downtown: no OpenGL 3.3 context: %s\n", SDL_GetError());
        return std::nullopt;
    }
    SDL_GL_SetSwapInterval(1);

    auto engine = startGame(options, false);
    engine->setDrawHook([&] {
        glClearColor(0.45f, 0.62f, 0.82f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(w.window);
    });
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !engine->application().quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = false;
        Uint64 now = SDL_GetPerformanceCounter();
        engine->frame(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
        last = now;
    }
    return 0;
}

} // namespace dt
