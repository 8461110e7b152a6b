#include "bench_game.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

// The game playing all fifteen mission levels by itself, headless, as fast as
// the machine goes: one pass, in wall seconds (target: under 60 s).
void BM_AutoplayMissionLevels(benchmark::State& state)
{
    std::vector<int> levels;
    for (int level = 0; level <= 14; ++level)
        levels.push_back(level);
    double frames = 0.0;
    for (auto _ : state) {
        dt::bench::FreshGame game(3, levels);
        std::ostringstream lines;
        frames += static_cast<double>(dt::bench::autoplay(*game.engine, levels, lines));
        state.SetLabel(lines.str().substr(lines.str().find("autoplay:")));
    }
    state.counters["seconds_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoplayMissionLevels)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
