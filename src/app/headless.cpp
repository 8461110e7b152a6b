#include "app/headless.h"

#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "autoplay/autoplay.h"
#include "platform/engine.h"
#include "platform/input/input.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

namespace dt {

namespace {
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }
} // namespace

int runHeadless(const Options& options)
{
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    auto engine = startGame(options, true);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!interrupted && !engine->application().quitRequested()) {
        std::this_thread::sleep_until(last + std::chrono::milliseconds(16));
        auto now = Clock::now();
        engine->frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return 0;
}

int runAutoplayHeadless(const Options& options)
{
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    auto engine = startGame(options, true);
    // Fingers as the window feeds them.
    engine->input().setPointerFollowsTouch(true);
    auto frame = [&] {
        engine->frame(static_cast<float>(autoplayFrameSeconds));
        return !interrupted && !engine->application().quitRequested();
    };
    return playLevels(*engine, *options.autoplay, frame, std::cout) ? 0 : 1;
}

int runScenarioFile(const Options& options)
{
    ScenarioScript script;
    try {
        script = parseScenario(*options.scenario);
    } catch (const ScenarioSyntaxError& e) {
        std::cerr << e.message << "\n";
        return 1;
    }
    auto engine = startGame(options, true);
    int failures = 0;
    try {
        failures = runScenario(script, *engine, options.dataDirectory, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << options.scenario->string() << ": the game stopped: " << e.what() << "\n";
        return 1;
    }
    if (failures)
        std::cerr << options.scenario->string() << ": " << failures << " expectation(s) failed\n";
    return failures ? 1 : 0;
}

} // namespace dt
