// The cost of one scheduler tick with 100 live sequences, half of them waiting on game time.
#include <benchmark/benchmark.h>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace {
struct Ticker : ka::Component {
    std::string type_name() const override { return "Ticker"; }
    ka::Sequence Forever(bool timed) {
        for (;;) {
            if (timed) co_await ka::wait_seconds(0.05);
            else co_await ka::next_frame();
        }
    }
};
}  // namespace

static void SchedulerTick100Sequences(benchmark::State& state) {
    ka::World world;
    ka::Object& o = world.create("o");
    auto& t = o.add<Ticker>();
    world.bring_to_life(o);
    for (int i = 0; i < 100; ++i) t.start(t.Forever(i % 2 == 0));
    for (auto _ : state) world.step(1.f / 60.f);
    state.counters["live"] = static_cast<double>(world.scheduler().live_count());
}
BENCHMARK(SchedulerTick100Sequences);
