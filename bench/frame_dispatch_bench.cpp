#include "platform/engine.h"
#include "support/frames.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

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
    engine.frame(dt::test::frameSeconds);
    for (auto _ : state) {
        engine.world().frameStep();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStepDispatch10000Components)->Unit(benchmark::kMicrosecond);

// A whole frame of the same world: every phase, with nothing due.
void BM_WholeFrame10000Components(benchmark::State& state)
{
    dt::Engine engine;
    for (int i = 0; i < 10000; ++i)
        engine.world().create(fmt::format("T{}", i)).add<Ticker>();
    engine.frame(dt::test::frameSeconds);
    for (auto _ : state)
        engine.frame(dt::test::frameSeconds);
}
BENCHMARK(BM_WholeFrame10000Components)->Unit(benchmark::kMicrosecond);

template <class Step>
double microsecondsOf(int times, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The two above side by side, taking turns so both meet the same machine
// load: what a whole frame with nothing due costs over the bare dispatch.
void BM_IdleFrameOverDispatch(benchmark::State& state)
{
    dt::Engine engine;
    for (int i = 0; i < 10000; ++i)
        engine.world().create(fmt::format("T{}", i)).add<Ticker>();
    engine.frame(dt::test::frameSeconds);
    constexpr int turns = 50;
    constexpr int framesPerTurn = 60;
    for (auto _ : state) {
        double frameUs = 0.0;
        double dispatchUs = 0.0;
        for (int t = 0; t < turns; ++t) {
            frameUs += microsecondsOf(framesPerTurn, [&] { engine.frame(dt::test::frameSeconds); });
            dispatchUs += microsecondsOf(framesPerTurn, [&] { engine.world().frameStep(); });
        }
        state.counters["frame_us"] = frameUs / (turns * framesPerTurn);
        state.counters["dispatch_us"] = dispatchUs / (turns * framesPerTurn);
        state.counters["ratio"] = frameUs / dispatchUs;
    }
}
BENCHMARK(BM_IdleFrameOverDispatch)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
