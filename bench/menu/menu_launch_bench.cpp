// From launch to an interactive main menu: a new run on an existing profile, through the start-up scene,
// until the menu has run its first frame and takes taps. Headless (goal: at most 100 ms) and drawn on the
// offscreen driver at 1280x720 (goal: at most 250 ms), each frame stepped at 60 frames a second.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/render/window.hpp"
#include "engine/store/memory_store.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/profile/profile.hpp"

using namespace knockabout;

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxFrames = 120;

// A profile of a returning player who has seen today's daily reward.
void returning_player(ka::KeyValueStore& store, const ka::LocalDateTime& today) {
    Profile p(store);
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::FreeTimeSpinCountDown, 1);
    p.set(keys::DATENOW, today.month_day_year());
    p.set(keys::ADAY, today.month_day_year());
}

// Launches and steps until the menu is interactive; returns the frames it took, or 0 if it never was.
// Closing the run afterwards is not part of the launch and is left out of the time.
int launch_to_menu(benchmark::State& state, ka::Window* window) {
    const ka::LocalDateTime today{2026, 12, 23, 12, 0, 0};
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.window = window;
    config.headless = window == nullptr;
    auto store = std::make_unique<ka::MemoryStore>();
    returning_player(*store, today);
    config.store = std::move(store);
    config.clock = std::make_unique<ka::SetClock>(today);
    auto game = std::make_unique<Runtime>(std::move(config));
    game->open("0");
    int frames = 0;
    for (int frame = 1; frame <= kMaxFrames && !frames; ++frame) {
        game->step(kFrame);
        if (Canvasmanager::Instance && Canvasmanager::Instance->startgame) frames = frame;
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
    return frames;
}

void run(benchmark::State& state, ka::Window* window) {
    int frames = 0;
    for (auto _ : state) {
        frames = launch_to_menu(state, window);
        if (frames == 0) {
            state.SkipWithError("the menu never became interactive");
            return;
        }
    }
    state.counters["frames"] = frames;
}
}  // namespace

static void LaunchToMenuHeadless(benchmark::State& state) {
    ka::log::set_quiet(true);
    run(state, nullptr);
}
BENCHMARK(LaunchToMenuHeadless)->Unit(benchmark::kMillisecond);

static void LaunchToMenuOffscreen(benchmark::State& state) {
    ka::log::set_quiet(true);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("SDL could not start the offscreen driver");
        return;
    }
    ka::WindowOptions options;
    options.vsync = false;
    auto window = ka::Window::open(options);
    if (!window) {
        state.SkipWithError("no window on the offscreen driver");
        return;
    }
    run(state, window.get());
    window.reset();
    SDL_Quit();
}
BENCHMARK(LaunchToMenuOffscreen)->Unit(benchmark::kMillisecond);
