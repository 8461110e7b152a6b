#include "bench_game.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using dt::test::frameSeconds;

// The open world with its full street life (traffic, passers-by, the corner
// gangsters) placed, started and under way.
void enterBusyOpenWorld(dt::Engine& engine)
{
    dt::bench::enterOpenWorld(engine);
    dt::test::playFrames(engine, 5 * 60);
}

// One frame of the open world (logic and physics), in µs.
void BM_OpenWorldFrame(benchmark::State& state)
{
    dt::bench::FreshGame game(3);
    enterBusyOpenWorld(*game.engine);
    for (auto _ : state)
        game.engine->frame(frameSeconds);
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenWorldFrame)->Unit(benchmark::kMicrosecond);

// Ten minutes of open world played headless as fast as it goes: how many
// times faster than real time (`realtime_factor`).
void BM_OpenWorldTenMinutes(benchmark::State& state)
{
    constexpr int frames = 600 * 60;
    double seconds = 0.0;
    for (auto _ : state) {
        dt::bench::FreshGame game(3);
        enterBusyOpenWorld(*game.engine);
        const auto start = std::chrono::steady_clock::now();
        dt::test::playFrames(*game.engine, frames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["realtime_factor"] = 600.0 * static_cast<double>(state.iterations()) / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / (frames * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OpenWorldTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
