// The cost of one headless frame on Hammer Hill with 32 racers standing at the start (before the bots
// move), and of a frame once the player is running the course.
#include <benchmark/benchmark.h>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "game/profile/profile.hpp"
#include "game/race/AutopilotRoute.hpp"

using namespace knockabout;

namespace {
constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<Runtime> open_first_map() {
    ka::log::set_quiet(true);
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    auto game = std::make_unique<Runtime>(std::move(config));
    Profile p(game->store());
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::GamePlay, 1);
    p.set(keys::Round, 0);
    p.set(keys::MapChange, 2);
    game->open("2");
    return game;
}
}  // namespace

static void RaceFrame32Standing(benchmark::State& state) {
    auto game = open_first_map();
    game->run_frames(30, kFrame);
    for (auto _ : state) game->step(kFrame);
    state.counters["objects"] = static_cast<double>(game->world().roots().size());
}
BENCHMARK(RaceFrame32Standing)->Unit(benchmark::kMicrosecond);

static void RaceFramePlayerRunning(benchmark::State& state) {
    auto game = open_first_map();
    game->world().find_component<AutopilotRoute>()->engage();
    game->run_seconds(9, kFrame);  // past the start gate
    for (auto _ : state) game->step(kFrame);
}
BENCHMARK(RaceFramePlayerRunning)->Unit(benchmark::kMicrosecond);
