#include "app/headless.h"

#include "app/game_session.h"
#include "app/interruption.h"
#include "app/replay_session.h"
#include "app/scenario_run.h"
#include "app/scenario_runner.h"
#include "autoplay/autoplay.h"
#include "autoplay/world_digest.h"
#include "platform/engine.h"
#include "platform/input/input.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace dt {

int runHeadless(const Options& options)
{
    auto engine = startGame(options, true);
    std::unique_ptr<SessionRecorder> recorder;
    if (!openRecorder(*engine, options.record, recorder))
        return 1;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!interrupted() && !engine->application().quitRequested()) {
        std::this_thread::sleep_until(last + std::chrono::milliseconds(16));
        auto now = Clock::now();
        // A recorded session steps fixed frames so that its replay steps the same ones.
        engine->frame(recorder ? replayFrameSeconds : std::chrono::duration<float>(now - last).count());
        last = now;
    }
    if (!recorder)
        return 0;
    const bool recorded = recorder->finish();
    std::cout << "digest: " << worldDigest(*engine) << std::endl;
    return recorded ? 0 : 1;
}

int runAutoplayHeadless(const Options& options)
{
    auto engine = startGame(options, true);
    // Fingers as the window feeds them.
    engine->input().setPointerFollowsTouch(true);
    std::unique_ptr<SessionRecorder> recorder;
    if (!openRecorder(*engine, options.record, recorder))
        return 1;
    auto frame = [&] {
        engine->frame(static_cast<float>(autoplayFrameSeconds));
        return !interrupted() && !engine->application().quitRequested();
    };
    const bool allWon = options.autoplayStory ? playStory(*engine, frame, std::cout)
                                              : playLevels(*engine, *options.autoplay, frame, std::cout);
    const bool recorded = !recorder || recorder->finish();
    return allWon && recorded ? 0 : 1;
}

int runReplayHeadless(const Options& options)
{
    Recording recording;
    try {
        recording = readRecording(*options.replay);
    } catch (const RecordingSyntaxError& e) {
        std::cerr << e.message << "\n";
        return 1;
    }
    Options recorded = options;
    recorded.seed = recording.seed;
    auto engine = startGame(recorded, true);
    const bool whole = replayInto(*engine, recording, [&] {
        engine->frame(replayFrameSeconds);
        return !interrupted();
    });
    std::cout << "digest: " << worldDigest(*engine) << std::endl;
    return whole ? 0 : 1;
}

int runScenarioFile(const Options& options)
{
    std::optional<ScenarioScript> script = readScenarioFile(*options.scenario, std::cerr);
    if (!script)
        return 1;
    auto engine = startGame(options, true);
    return playScenario(*script, *engine, options.dataDirectory, std::cerr, [&] {
        engine->frame(ScenarioRun::frameSeconds);
        return !interrupted();
    });
}

} // namespace dt
