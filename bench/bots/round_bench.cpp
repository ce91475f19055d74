// The cost of a 32-racer round on the first map, headless on one core: simulated seconds per wall
// second (goal: at least 100) and the mean cost of one 60 Hz frame (goal: at most 0.17 ms; 0.5 ms is only 33x).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/store/memory_store.hpp"
#include "game/profile/profile.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<knockabout::Runtime> open_round() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ka::log::set_quiet(true);
    knockabout::RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = 7;
    config.store = std::make_unique<ka::MemoryStore>();
    auto game = std::make_unique<knockabout::Runtime>(std::move(config));
    knockabout::Profile p(game->store());
    p.set(knockabout::keys::ISGAMESTART, 1);
    p.set(knockabout::keys::GamePlay, 1);
    p.set(knockabout::keys::Round, 0);
    p.set(knockabout::keys::MapChange, 2);
    game->open("2");
    // The camera's fly-in and the start gate: from here on every bot races.
    game->run_seconds(7.5, kFrame);
    return game;
}

void BM_RacingFrame(benchmark::State& state) {
    auto game = open_round();
    long frames = 0;
    for (auto _ : state) {
        game->step(kFrame);
        ++frames;
    }
    state.counters["real_time_multiple"] =
        benchmark::Counter(frames * static_cast<double>(kFrame), benchmark::Counter::kIsRate);
    game->quit();
}
BENCHMARK(BM_RacingFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
