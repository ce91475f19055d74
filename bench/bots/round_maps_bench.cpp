// A battle round's headless frame on every race map, and on one map with fields of 8 to 64 racers: the
// mean cost of a 60 Hz frame, its 99th percentile and the real-time multiple, from the start gate on
// (goal: at most 0.17 ms a frame, p99 at most 0.5 ms, 100x real time; the cost per racer flat or falling
// as the field grows).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/runtime.hpp"
#include "race_run.hpp"
#include "game/bots/AI.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 3600;  // a minute of racing
constexpr int kRoundRacers = 32;


// Bots beyond the field are removed; a field larger than the round's gets copies of the bots, each midway
// between its original and the spot behind (start rows are 1.4 m apart), so no copy starts inside another
// racer (at 1.5 m behind, a copy stood 0.1 m from the racer of the row behind).
void resize_field(knockabout::Runtime& game, int racers) {
    auto bots = game.world().find_components<knockabout::AI>();
    const int wanted_bots = racers - 1;  // and the player
    for (int i = static_cast<int>(bots.size()) - 1; i >= wanted_bots && i >= 0; --i) game.world().destroy(bots[i]->object());
    for (int i = static_cast<int>(bots.size()); i < wanted_bots; ++i) {
        const ka::Object& source = bots[i % bots.size()]->object();
        game.builder().clone(source, source.transform.position() + ka::vec3{0, 0, -0.7f}, source.transform.rotation(),
                             source.parent());
    }
}

void measure(benchmark::State& state, int map, int racers) {
    auto game = knockabout::bench::open_battle_round(map, 7);
    if (!game) {
        state.SkipWithError("the map does not open");
        return;
    }
    if (racers != kRoundRacers) resize_field(*game, racers);
    // The camera's fly-in and the start gate: from here on every bot races.
    game->run_seconds(7.5, kFrame);
    std::vector<double> frame_ms;
    frame_ms.reserve(kFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game->step(kFrame);
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    double total = 0;
    for (double ms : frame_ms) total += ms;
    std::sort(frame_ms.begin(), frame_ms.end());
    const double mean = total / static_cast<double>(frame_ms.size());
    state.counters["frame_ms"] = mean;
    state.counters["p99_ms"] = frame_ms[frame_ms.size() * 99 / 100];
    state.counters["real_time_x"] = 1000.0 * kFrame / mean;
    state.counters["racers"] = racers;
    state.counters["per_racer_ms"] = mean / racers;
    game->quit();
}

void BM_RoundOnMap(benchmark::State& state) { measure(state, static_cast<int>(state.range(0)), kRoundRacers); }
BENCHMARK(BM_RoundOnMap)->DenseRange(2, 11)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void BM_FieldOnMap2(benchmark::State& state) { measure(state, 2, static_cast<int>(state.range(0))); }
BENCHMARK(BM_FieldOnMap2)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
