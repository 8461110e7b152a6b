#include "app/first_quality.h"

#include "app/frame_stats.h"
#include "app/front_end.h"
#include "app/test_scenes.h"
#include "content/content.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/screen.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace dt {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float frameSeconds = 1.0f / 60.0f;
// Undrawn frames first: the traffic and the people come out and the camera
// settles behind the player.
constexpr int settlingFrames = 60;
// Drawn but not counted: the first frames at a level build its meshes and
// shadow map.
constexpr int warmUpFrames = 8;
constexpr int measuredFrames = 30;

std::unique_ptr<Engine> startOpenWorld()
{
    EngineOptions options;
    // No data directory: preferences in memory only.
    options.seed = 7;
    options.headless = false;
    options.echoLog = false;
    options.unknownOperation = UnknownOperation::Log;
    auto engine = std::make_unique<Engine>(options);
    registerContent(*engine);
    // Measured, not played: the player hears nothing of it.
    engine->audio().pauseAll(true);
    engine->preferences().setInt(key::Mode, mode::openWorld);
    loadTestScene(*engine, "gameplay");
    return engine;
}

// The median, so that one late frame (the system busy elsewhere) does not
// decide; nothing when the window was closed.
std::optional<double> medianFrameMilliseconds(FrontEnd& frontEnd, Engine& engine, int level)
{
    engine.application().setQualityLevel(level);
    std::vector<double> milliseconds;
    for (int i = 0; i < warmUpFrames + measuredFrames; ++i) {
        if (!frontEnd.pollEvents())
            return std::nullopt;
        const auto begin = Clock::now();
        engine.frame(frameSeconds);
        if (i >= warmUpFrames)
            milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    return summarize(milliseconds).median;
}

std::optional<QualityMeasurement> measure(FrontEnd& frontEnd, Engine& engine)
{
    QualityMeasurement measurement;
    measurement.screenSize = frontEnd.window().drawableSize();
    engine.screen().setSize(measurement.screenSize.x, measurement.screenSize.y);
    for (int i = 0; i < settlingFrames; ++i)
        engine.frame(frameSeconds);
    // The player sees the splash from the first frame: the city is drawn,
    // and measured, beneath it.
    coverWithSplash(engine.world());
    frontEnd.attach(engine, FrontEnd::Feed::WatchOnly);
    for (int level = static_cast<int>(measurement.milliseconds.size()) - 1; level >= 0; --level) {
        std::optional<double> milliseconds = medianFrameMilliseconds(frontEnd, engine, level);
        if (!milliseconds)
            return std::nullopt;
        measurement.milliseconds[static_cast<std::size_t>(level)] = milliseconds;
        measurement.shapesDrawn = frontEnd.lastStats().shapesDrawn;
        measurement.level = chooseQualityLevel(measurement.milliseconds);
        // The levels below cannot change the choice.
        if (measurement.level == level)
            break;
    }
    return measurement;
}

} // namespace

std::optional<QualityMeasurement> measureQuality(FrontEnd& frontEnd)
{
    // Waiting for the display's refresh would make every level look like 60 fps.
    const bool vsync = frontEnd.window().vsync();
    frontEnd.window().setVsync(false);
    std::unique_ptr<Engine> engine = startOpenWorld();
    std::optional<QualityMeasurement> measurement = measure(frontEnd, *engine);
    frontEnd.detach();
    engine.reset();
    frontEnd.window().setVsync(vsync);
    return measurement;
}

bool qualitySaved(Engine& game) { return game.preferences().getInt(key::Quality) != 0; }

void saveQualityChoice(Engine& game, const QualityMeasurement& measurement)
{
    // The setting counts from 1, the engine's levels from 0.
    game.preferences().setInt(key::Quality, measurement.level + 1);
    game.application().setQualityLevel(measurement.level);
    std::string figures;
    for (int level = static_cast<int>(measurement.milliseconds.size()) - 1; level >= 0; --level)
        if (const std::optional<double>& ms = measurement.milliseconds[static_cast<std::size_t>(level)])
            figures += fmt::format(", level {} {:.1f} ms ({:.0f} fps)", level, *ms, 1000.0 / *ms);
    game.log().write(
        fmt::format("Quality chosen for this machine: setting {} (level {}); the open world ({} shapes) at {}x{}{}",
                    measurement.level + 1, measurement.level, measurement.shapesDrawn, measurement.screenSize.x,
                    measurement.screenSize.y, figures));
}

} // namespace dt
