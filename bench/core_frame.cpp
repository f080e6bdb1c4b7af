// The engine's own cost per frame: 1,000 trivial components with update, lateUpdate and a
// routine each, so the overhead of the loop itself stays visible.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"

namespace {

struct Trivial : rs::Component {
    int n = 0;
    void update() override { ++n; }
    void lateUpdate() override { ++n; }
    rs::Routine tick() {
        for (;;) {
            ++n;
            co_await rs::nextFrame();
        }
    }
};

void BM_FrameWith1000Components(benchmark::State& state) {
    rs::Engine e;
    for (int i = 0; i < 1000; ++i) {
        auto& c = e.scene().createObject("o" + std::to_string(i)).addComponent<Trivial>();
        c.startRoutine(c.tick());
    }
    e.frame(1.0 / 60);
    for (auto _ : state) e.frame(1.0 / 60);
    state.counters["per_component_ns"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
