#include "app/desktop.h"

#include "app/first_quality.h"
#include "app/frame_pacing.h"
#include "app/front_end.h"
#include "app/game_session.h"
#include "app/replay_session.h"
#include "app/scenario_run.h"
#include "app/scenario_runner.h"
#include "app/test_scenes.h"
#include "autoplay/autoplay.h"
#include "autoplay/world_digest.h"
#include "platform/engine.h"
#include "platform/screen.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <thread>

namespace dt {

namespace {

using Clock = std::chrono::steady_clock;

float secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<float>(to - from).count();
}

// Fixed frames at real speed until the window closes or the game quits; a
// recorded session and its replay step the same frames this way.
void playFixedFrames(FrontEnd& frontEnd, Engine& engine)
{
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(replayFrameSeconds));
    auto next = Clock::now();
    while (frontEnd.pollEvents() && !engine.application().quitRequested()) {
        engine.frame(replayFrameSeconds);
        next += frameTime;
        std::this_thread::sleep_until(next);
    }
}

int playRecorded(FrontEnd& frontEnd, Engine& engine, SessionRecorder& recorder)
{
    playFixedFrames(frontEnd, engine);
    const bool recorded = recorder.finish();
    std::cout << "digest: " << worldDigest(engine) << std::endl;
    return recorded ? 0 : 1;
}

int play(FrontEnd& frontEnd, Engine& engine, const Options& options)
{
    const auto start = Clock::now();
    auto last = start;
    long framesDrawn = 0;
    while (frontEnd.pollEvents() && !engine.application().quitRequested()) {
        ++framesDrawn;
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
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                shortestFrameSeconds(engine, frontEnd.window().vsync()))));
    }
    engine.log().write(fmt::format("Frames drawn: {} in {:.1f} s", framesDrawn, secondsBetween(start, Clock::now())));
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
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(autoplayFrameSeconds));
    const auto start = Clock::now();
    auto next = start;
    // With --screenshot the run ends on the frame the picture is taken of.
    std::optional<bool> pictureWritten;
    auto frame = [&] {
        if (!frontEnd.pollEvents() || engine.application().quitRequested() || frontEnd.playerTookOver())
            return false;
        const bool shoot = options.screenshot && secondsBetween(start, Clock::now()) >= options.screenshotAfter;
        if (shoot)
            frontEnd.captureNextFrame();
        engine.frame(static_cast<float>(autoplayFrameSeconds));
        if (shoot) {
            std::optional<PixelImage> picture = frontEnd.takeCapture();
            pictureWritten = picture && writePng(*picture, *options.screenshot);
            return false;
        }
        next += frameTime;
        std::this_thread::sleep_until(next);
        return true;
    };
    std::unique_ptr<SessionRecorder> recorder;
    if (!openRecorder(engine, options.record, recorder))
        return 1;
    const bool allWon = options.autoplayStory ? playStory(engine, frame, std::cout)
                                              : playLevels(engine, *options.autoplay, frame, std::cout);
    if (options.screenshot) {
        if (!pictureWritten)
            std::fprintf(stderr, "downtown: the autoplay ended before the screenshot was taken\n");
        else if (!*pictureWritten)
            std::fprintf(stderr, "downtown: could not write %s\n", options.screenshot->c_str());
        return pictureWritten.value_or(false) ? 0 : 1;
    }
    if (!frontEnd.playerTookOver())
        return allWon && (!recorder || recorder->finish()) ? 0 : 1;
    std::puts("autoplay: the player has taken over");
    // The recording goes on through the player's own play.
    return recorder ? playRecorded(frontEnd, engine, *recorder) : play(frontEnd, engine, options);
}

// The recording played back in the window, which only shows it: its own
// input and size stay out of the game.
int watchReplay(FrontEnd& frontEnd, Engine& engine, const Recording& recording)
{
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(replayFrameSeconds));
    auto next = Clock::now();
    const bool whole = replayInto(engine, recording, [&] {
        if (!frontEnd.pollEvents())
            return false;
        engine.frame(replayFrameSeconds);
        next += frameTime;
        std::this_thread::sleep_until(next);
        return true;
    });
    std::cout << "digest: " << worldDigest(engine) << std::endl;
    return whole ? 0 : 1;
}

int bench(FrontEnd& frontEnd, Engine& engine, int frames, double warmUpSeconds)
{
    constexpr float step = 1.0f / 60.0f;
    for (int i = 0; i < static_cast<int>(warmUpSeconds / step) && frontEnd.pollEvents(); ++i)
        engine.frame(step);
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    float previous = 0.0f;
    // Processor time of every thread, the software renderer's included: the
    // work a frame takes, beside how long the frame lasts.
    const std::clock_t cpuBegin = std::clock();
    while (static_cast<int>(milliseconds.size()) < frames && frontEnd.pollEvents()) {
        const auto begin = Clock::now();
        engine.frame(previous);
        previous = secondsBetween(begin, Clock::now());
        milliseconds.push_back(previous * 1000.0);
    }
    const glm::ivec2 size = frontEnd.window().drawableSize();
    const SceneStats& scene = frontEnd.lastStats();
    const SceneStats& ui = frontEnd.lastInterfaceStats();
    std::printf("bench: %zu frames of scene \"%s\" at %dx%d, quality %d: %zu shapes in %d draw calls\n",
                milliseconds.size(), engine.scenes().nameOf(engine.scenes().current()).c_str(), size.x, size.y,
                engine.application().qualityLevel(), scene.shapesDrawn, scene.drawCalls);
    std::printf("draw calls: %d a frame, %zu triangles (scene %d and %zu, interface %d and %zu)\n",
                scene.drawCalls + ui.drawCalls, scene.triangles + ui.triangles, scene.drawCalls, scene.triangles,
                ui.drawCalls, ui.triangles);
    std::printf("peak memory: %.1f MB\n", peakMemoryMegabytes());
    std::printf("frame time: %s\n", describe(summarize(milliseconds)).c_str());
    if (!milliseconds.empty())
        std::printf("processor time: %.2f ms a frame over all threads\n",
                    1000.0 * static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC /
                        static_cast<double>(milliseconds.size()));
    return static_cast<int>(milliseconds.size()) == frames ? 0 : 1;
}

// Real-time pacing for a loop of fixed frames of `seconds`.
class FramePacer {
public:
    explicit FramePacer(double seconds)
        : step_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))),
          next_(Clock::now())
    {
    }
    void wait()
    {
        next_ += step_;
        std::this_thread::sleep_until(next_);
    }

private:
    Clock::duration step_;
    Clock::time_point next_;
};

// Only a player's own game measures: the tools and tests that start a window
// choose their quality or must run the same every time.
bool choosesQualityByMeasuring(const Options& options)
{
    return !options.testScene && !options.quality && !options.benchFrames && !options.autoplay && !options.record;
}

// On a first launch the quality comes from what this machine measures; a
// setting already saved stays. The measuring runs its own engine, and only
// one engine runs at a time, so the game is started again afterwards.
std::unique_ptr<Engine> chooseFirstQuality(FrontEnd& frontEnd, std::unique_ptr<Engine> game, const Options& options)
{
    if (qualitySaved(*game))
        return game;
    game.reset();
    std::optional<QualityMeasurement> measurement = measureQuality(frontEnd);
    game = startGame(options, false);
    if (measurement)
        saveQualityChoice(*game, *measurement);
    return game;
}

// A driver without OpenGL ES still plays, on desktop OpenGL, and says so.
std::unique_ptr<FrontEnd> openFrontEnd(FrontEndSettings settings, std::string& why)
{
    std::unique_ptr<FrontEnd> frontEnd = FrontEnd::open(settings, why);
    if (frontEnd || !settings.window.es || why.find("no OpenGL ES") == std::string::npos)
        return frontEnd;
    std::fprintf(stderr, "downtown: %s; drawing on desktop OpenGL instead\n", why.c_str());
    settings.window.es = false;
    return FrontEnd::open(settings, why);
}

} // namespace

int runScenarioInWindow(const Options& options)
{
    std::optional<ScenarioScript> script = readScenarioFile(*options.scenario, std::cerr);
    if (!script)
        return 1;
    // Declared first so that it outlives the front end attached to it.
    std::unique_ptr<Engine> engine;
    FrontEndSettings settings;
    settings.window.size = {Screen().width(), Screen().height()};
    if (options.windowSize)
        settings.window.size = {options.windowSize->first, options.windowSize->second};
    // The script's screen as it stands, like the headless run's.
    settings.window.fitScreen = false;
    settings.window.es = wantsOpenGlEs(options);
    settings.screenshotDirectory = options.dataDirectory;
    std::string why;
    std::unique_ptr<FrontEnd> frontEnd = openFrontEnd(settings, why);
    if (!frontEnd) {
        std::fprintf(stderr, "downtown: --window needs a display: %s\n", why.c_str());
        return 1;
    }
    engine = startGame(options, true);
    frontEnd->attach(*engine, FrontEnd::Feed::WatchOnly);
    // The script plays on a screen of the window's shape.
    const glm::ivec2 drawable = frontEnd->window().drawableSize();
    engine->screen().setSize(drawable.x, drawable.y);
    FramePacer pacer(ScenarioRun::frameSeconds);
    const int status = playScenario(*script, *engine, options.dataDirectory, std::cerr, [&] {
        if (!frontEnd->pollEvents())
            return false;
        engine->frame(ScenarioRun::frameSeconds);
        pacer.wait();
        return true;
    });
    if (options.screenshot) {
        frontEnd->captureNextFrame();
        frontEnd->redraw();
        std::optional<PixelImage> picture = frontEnd->takeCapture();
        if (!picture || !writePng(*picture, *options.screenshot)) {
            std::fprintf(stderr, "downtown: could not write %s\n", options.screenshot->c_str());
            return 1;
        }
    }
    return status;
}

std::optional<int> runDesktop(const Options& options)
{
    const char* needsDisplay = options.screenshot    ? "--screenshot"
                               : options.benchFrames ? "--bench-frames"
                               : options.testScene   ? "--test-scene"
                               : options.quality     ? "--quality"
                               : options.windowSize  ? "--window-size"
                                                     : nullptr;
    // Declared first so that it outlives the front end attached to it.
    std::unique_ptr<Engine> engine;
    FrontEndSettings settings;
    settings.window.vsync = !options.benchFrames;
    settings.window.es = wantsOpenGlEs(options);
    if (options.windowSize) {
        settings.window.size = {options.windowSize->first, options.windowSize->second};
        settings.window.fitScreen = false;
    }
    settings.screenshotDirectory = options.dataDirectory;
    std::optional<Recording> recording;
    if (options.replay) {
        try {
            recording = readRecording(*options.replay);
        } catch (const RecordingSyntaxError& e) {
            std::fprintf(stderr, "%s\n", e.message.c_str());
            return 1;
        }
        // The recorded screen itself: the inputs were laid out on it.
        settings.window.size = {recording->screenWidth, recording->screenHeight};
        settings.window.fitScreen = false;
    }
    std::string why;
    std::unique_ptr<FrontEnd> frontEnd = openFrontEnd(settings, why);
    if (!frontEnd) {
        if (!needsDisplay)
            return std::nullopt;
        std::fprintf(stderr, "downtown: %s needs a display: %s\n", needsDisplay, why.c_str());
        return 1;
    }
    if (recording) {
        Options recorded = options;
        recorded.seed = recording->seed;
        engine = startGame(recorded, false);
        frontEnd->attach(*engine, FrontEnd::Feed::WatchOnly);
        return watchReplay(*frontEnd, *engine, *recording);
    }
    engine = startGame(options, false);
    if (choosesQualityByMeasuring(options))
        engine = chooseFirstQuality(*frontEnd, std::move(engine), options);
    if (options.testScene) {
        loadTestScene(*engine, *options.testScene);
        engine->frame(0.0f);
    }
    if (options.quality)
        engine->application().setQualityLevel(*options.quality);
    frontEnd->attach(*engine);
    if (options.benchFrames)
        return bench(*frontEnd, *engine, *options.benchFrames, options.benchAfter);
    if (options.autoplay)
        return demo(*frontEnd, *engine, options);
    std::unique_ptr<SessionRecorder> recorder;
    if (!openRecorder(*engine, options.record, recorder))
        return 1;
    return recorder ? playRecorded(*frontEnd, *engine, *recorder) : play(*frontEnd, *engine, options);
}

} // namespace dt
