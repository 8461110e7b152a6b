#include "app/desktop.h"

#include "app/front_end.h"
#include "app/game_session.h"
#include "app/test_scenes.h"
#include "autoplay/autoplay.h"
#include "platform/engine.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

namespace dt {

namespace {

using Clock = std::chrono::steady_clock;

float secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<float>(to - from).count();
}

int play(FrontEnd& frontEnd, Engine& engine, const Options& options)
{
    // Without a display that waits for its refresh the loop would spin flat out.
    constexpr auto shortestFrame = std::chrono::milliseconds(4);
    const auto start = Clock::now();
    auto last = start;
    while (frontEnd.pollEvents() && !engine.application().quitRequested()) {
        const auto now = Clock::now();
        const bool shoot = options.screenshot && secondsBetween(start, now) >= options.screenshotAfter;
        if (shoot)
            frontEnd.captureNextFrame();
        engine.frame(secondsBetween(last, now));
        last = now;
        if (shoot) {
            std::optional<PixelImage> picture = frontEnd.takeCapture();
            if (picture && writePng(*picture, *options.screenshot))
                return 0;
            std::fprintf(stderr, "downtown: could not write %s\n", options.screenshot->c_str());
            return 1;
        }
        std::this_thread::sleep_until(now + shortestFrame);
    }
    if (options.screenshot) {
        std::fprintf(stderr, "downtown: the game ended before the screenshot was taken\n");
        return 1;
    }
    return 0;
}

// The levels played at real speed in fixed frames, until the player takes
// over; the game then goes on as a normal session.
int demo(FrontEnd& frontEnd, Engine& engine, const Options& options)
{
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(autoplayFrameSeconds));
    auto next = Clock::now();
    auto frame = [&] {
        if (!frontEnd.pollEvents() || engine.application().quitRequested() || frontEnd.playerTookOver())
            return false;
        engine.frame(static_cast<float>(autoplayFrameSeconds));
        next += frameTime;
        std::this_thread::sleep_until(next);
        return true;
    };
    const bool allWon = playLevels(engine, *options.autoplay, frame, std::cout);
    if (!frontEnd.playerTookOver())
        return allWon ? 0 : 1;
    std::puts("autoplay: the player has taken over");
    return play(frontEnd, engine, options);
}

int bench(FrontEnd& frontEnd, Engine& engine, int frames, double warmUpSeconds)
{
    constexpr float step = 1.0f / 60.0f;
    for (int i = 0; i < static_cast<int>(warmUpSeconds / step) && frontEnd.pollEvents(); ++i)
        engine.frame(step);
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    float previous = 0.0f;
    while (static_cast<int>(milliseconds.size()) < frames && frontEnd.pollEvents()) {
        const auto begin = Clock::now();
        engine.frame(previous);
        previous = secondsBetween(begin, Clock::now());
        milliseconds.push_back(previous * 1000.0);
    }
    const glm::ivec2 size = frontEnd.window().drawableSize();
    std::printf("bench: %zu frames of scene \"%s\" at %dx%d, quality %d: %zu shapes in %d draw calls\n",
                milliseconds.size(), engine.scenes().nameOf(engine.scenes().current()).c_str(), size.x, size.y,
                engine.application().qualityLevel(), frontEnd.lastStats().shapesDrawn, frontEnd.lastStats().drawCalls);
    std::printf("frame time: %s\n", describe(summarize(milliseconds)).c_str());
    return static_cast<int>(milliseconds.size()) == frames ? 0 : 1;
}

} // namespace

std::optional<int> runDesktop(const Options& options)
{
    const char* needsDisplay = options.screenshot     ? "--screenshot"
                               : options.benchFrames ? "--bench-frames"
                               : options.testScene   ? "--test-scene"
                               : options.quality     ? "--quality"
                               : options.windowSize  ? "--window-size"
                                                     : nullptr;
    // Declared first so that it outlives the front end attached to it.
    std::unique_ptr<Engine> engine;
    FrontEndSettings settings;
    settings.window.vsync = !options.benchFrames;
    if (options.windowSize)
        settings.window.size = {options.windowSize->first, options.windowSize->second};
    settings.screenshotDirectory = options.dataDirectory;
    std::string why;
    std::unique_ptr<FrontEnd> frontEnd = FrontEnd::open(settings, why);
    if (!frontEnd) {
        if (!needsDisplay)
            return std::nullopt;
        std::fprintf(stderr, "downtown: %s needs a display: %s\n", needsDisplay, why.c_str());
        return 1;
    }
    engine = startGame(options, false);
    if (options.testScene) {
        loadTestScene(*engine, *options.testScene);
        engine->frame(0.0f);
    }
    if (options.quality)
        engine->application().setQualityLevel(*options.quality);
    frontEnd->attach(*engine);
    if (options.benchFrames)
        return bench(*frontEnd, *engine, *options.benchFrames, options.benchAfter);
    return options.autoplay ? demo(*frontEnd, *engine, options) : play(*frontEnd, *engine, options);
}

} // namespace dt
