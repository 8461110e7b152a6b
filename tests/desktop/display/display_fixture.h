#pragma once

#include "app/front_end.h"
#include "platform/engine.h"
#include "support/frames.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dt::test {

// The game's frames, each after the window's events.
inline void playFrames(FrontEnd& frontEnd, Engine& engine, int count)
{
    for (int i = 0; i < count; ++i) {
        frontEnd.pollEvents();
        engine.frame(frameSeconds);
    }
}

// The front end lets go of the engine before either is gone.
inline void closeWindow(std::unique_ptr<FrontEnd>& frontEnd, std::unique_ptr<Engine>& engine)
{
    if (frontEnd)
        frontEnd->detach();
    engine.reset();
    frontEnd.reset();
}

// A left-button mouse event as SDL queues it, at a window point.
inline void pushMouse(Uint32 type, glm::ivec2 at, Uint32 which)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x;
        e.button.y = at.y;
    }
    SDL_PushEvent(&e);
}

// A window with the front end attached to a fresh engine. The window comes
// first and the engine second, so the engine outlives the front end's hold on it.
class DisplayTest : public ::testing::Test {
public:
    void SetUp() override
    {
        std::string why;
        FrontEndSettings settings;
        settings.window.vsync = false;
        frontEnd = FrontEnd::open(settings, why);
        ASSERT_TRUE(frontEnd) << "no window: " << why;
        EngineOptions options;
        options.headless = false;
        options.seed = 7;
        engine = std::make_unique<Engine>(options);
        frontEnd->attach(*engine);
    }
    void TearDown() override { closeWindow(frontEnd, engine); }

    void frames(int count) { playFrames(*frontEnd, *engine, count); }
    // The window system answers a resize a little later.
    bool resizeTo(glm::ivec2 size)
    {
        frontEnd->window().resize(size);
        for (int i = 0; i < 200 && frontEnd->window().size() != size; ++i) {
            SDL_Delay(5);
            frames(1);
        }
        frames(2);
        return frontEnd->window().size() == size;
    }
    PixelImage capture()
    {
        frontEnd->captureNextFrame();
        frames(1);
        auto picture = frontEnd->takeCapture();
        EXPECT_TRUE(picture);
        return picture ? *picture : PixelImage{};
    }

    std::unique_ptr<FrontEnd> frontEnd;
    std::unique_ptr<Engine> engine;
};

// Whether a pixel is near a colour, per channel, in 0..255.
inline bool near(glm::u8vec4 pixel, glm::vec3 colour, int tolerance = 3)
{
    glm::ivec3 want = glm::ivec3(glm::round(colour * 255.0f));
    glm::ivec3 got{pixel.r, pixel.g, pixel.b};
    return glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(tolerance)));
}

} // namespace dt::test
