#include "app/game_session.h"
#include "app/options.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr float frameTime = 1.0f / 60;

// The gameplay scene in open-world mode from a fresh save, as a player who
// picked it in the menu gets it: the city with its full street life (traffic,
// passers-by, the corner gangsters) around a player standing at the start.
std::unique_ptr<dt::Engine> openWorld(const std::filesystem::path& data)
{
    std::filesystem::remove_all(data);
    dt::Options options;
    options.dataDirectory = data;
    options.seed = 3;
    auto engine = dt::startGame(options, true);
    engine->preferences().setInt(dt::key::Mode, dt::mode::openWorld);
    engine->scenes().load(dt::scene::gameplay);
    while (engine->scenes().current() != dt::scene::gameplay)
        engine->frame(frameTime);
    // The street life placed, started and under way.
    for (int i = 0; i < 5 * 60; ++i)
        engine->frame(frameTime);
    return engine;
}

// One frame of the open world (logic and physics), in µs.
void BM_OpenWorldFrame(benchmark::State& state)
{
    const auto data = std::filesystem::temp_directory_path() / "downtown-open-world-bench";
    auto engine = openWorld(data);
    for (auto _ : state)
        engine->frame(frameTime);
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_OpenWorldFrame)->Unit(benchmark::kMicrosecond);

// Ten minutes of open world played headless as fast as it goes: how many
// times faster than real time (`realtime_factor`).
void BM_OpenWorldTenMinutes(benchmark::State& state)
{
    const auto data = std::filesystem::temp_directory_path() / "downtown-open-world-600-bench";
    constexpr int frames = 600 * 60;
    double seconds = 0.0;
    for (auto _ : state) {
        auto engine = openWorld(data);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            engine->frame(frameTime);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["realtime_factor"] = 600.0 * static_cast<double>(state.iterations()) / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / (frames * static_cast<double>(state.iterations()));
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_OpenWorldTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
