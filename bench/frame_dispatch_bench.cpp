#include "platform/engine.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

struct Ticker : dt::Component {
    int ticks = 0;
    void onFrame() override { ++ticks; }
};

// The frame step over 10 000 live components; the figure per component is the
// total divided by the items processed.
void BM_FrameStepDispatch10000Components(benchmark::State& state)
{
    dt::Engine engine;
    constexpr int count = 10000;
    for (int i = 0; i < count; ++i)
        engine.world().create(fmt::format("T{}", i)).add<Ticker>();
    engine.frame(1.0f / 60);
    for (auto _ : state) {
        engine.world().frameStep();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStepDispatch10000Components)->Unit(benchmark::kMicrosecond);

// A whole frame of the same world: every phase, with nothing due.
void BM_WholeFrame10000Components(benchmark::State& state)
{
    dt::Engine engine;
    for (int i = 0; i < 10000; ++i)
        engine.world().create(fmt::format("T{}", i)).add<Ticker>();
    engine.frame(1.0f / 60);
    for (auto _ : state)
        engine.frame(1.0f / 60);
}
BENCHMARK(BM_WholeFrame10000Components)->Unit(benchmark::kMicrosecond);

} // namespace
