// One rendered frame of a full race (32 animated racers, ~300 course pieces, shadows, trails) at
// 1280x720 on the offscreen driver, at each graphics preset, with the draw calls and triangles of a
// frame as counters, and the main thread's wall time split between building and submitting the draws (GL calls that block on the
// driver's threads included) and waiting for the swap and the frame two back. The renderer keeps
// at most two frames queued on the GPU, so the time per iteration is the frame rate a player gets.
// Set KNOCKABOUT_BENCH_SCREENSHOT=/path.png to keep a picture of the last frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/content.hpp"
#include "game/menu/graphics_quality.hpp"
#include "race_scene.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Stage {
    ka::Content content{KNOCKABOUT_CONTENT_DIR};
    ka::Resources resources{KNOCKABOUT_CONTENT_DIR};
    ka::Screen screen;
    std::unique_ptr<ka::Window> window;
    std::unique_ptr<ka::World> world;
    ka::Renderer* renderer = nullptr;
    ka::bench::RaceScene race;

    explicit Stage(bool with_window) {
        if (with_window) {
            // The budget is for two render threads, as on the CI machine.
            setenv("LP_NUM_THREADS", "2", 0);
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            ka::WindowOptions options;
            options.vsync = false;
            window = ka::Window::open(options);
        }
        world = std::make_unique<ka::World>(3);
        world->set_service<ka::Content>(&content);
        world->set_service<ka::Resources>(&resources);
        world->set_service<ka::Screen>(&screen);
        renderer = &ka::install_renderer(*world, window.get());
        race = ka::bench::build_race_scene(*world);
    }
    void frame() {
        ka::bench::advance_race(race, kFrame);
        world->step(kFrame);
    }
};

struct Preset {
    const char* name;
    knockabout::GraphicsQuality quality;
};
// The game's three presets, and one setting at a time turned down from full quality, so the table shows
// what each setting buys. The frame-rate cap is not applied: each frame's cost is what is measured.
const Preset kPresets[] = {
    {"high", knockabout::graphics_presets::kHigh},
    {"medium", knockabout::graphics_presets::kMedium},
    {"low", knockabout::graphics_presets::kLow},
    {"shadows_off", {60, false, 100}},
    {"scale_50", {60, true, 50}},
};

void race_frame(benchmark::State& state, knockabout::GraphicsQuality quality) {
    ka::log::set_quiet(true);
    Stage stage(true);
    if (!stage.window || stage.renderer->headless()) {
        state.SkipWithError("no GL context on the offscreen driver");
        return;
    }
    stage.renderer->set_quality({quality.render_scale, quality.shadows});
    for (int i = 0; i < 30; ++i) stage.frame();  // trails fill up, textures and meshes are uploaded
    double submit_ms = 0, driver_wait_ms = 0;
    for (auto _ : state) {
        stage.frame();
        submit_ms += stage.renderer->stats().submit_ms;
        driver_wait_ms += stage.renderer->stats().driver_wait_ms;
    }
    const auto& stats = stage.renderer->stats();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["submit_ms"] = submit_ms / frames;
    state.counters["driver_wait_ms"] = driver_wait_ms / frames;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["instances"] = stats.mesh_instances;
    state.counters["shadow_casters"] = stats.shadow_casters;
    state.counters["particles"] = stats.particles;
    state.counters["scene_width"] = stats.scene_size.x;
    if (const char* path = std::getenv("KNOCKABOUT_BENCH_SCREENSHOT")) stage.renderer->screenshot(path);
}

const bool kRegistered = [] {
    for (const Preset& p : kPresets)
        benchmark::RegisterBenchmark((std::string("BM_RaceFrame/") + p.name).c_str(), race_frame, p.quality)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    return true;
}();

// What the first launch measures to choose a preset, for comparing with the race frame at full quality.
void BM_FirstLaunchMeasurement(benchmark::State& state) {
    ka::log::set_quiet(true);
    Stage stage(true);
    if (!stage.window || stage.renderer->headless()) {
        state.SkipWithError("no GL context on the offscreen driver");
        return;
    }
    double measured = 0;
    for (auto _ : state) measured += stage.renderer->measure_frame_ms().value_or(0);
    state.counters["measured_ms"] = measured / static_cast<double>(state.iterations());
    state.counters["chooses_scale"] =
        knockabout::preset_for_frame_time(measured / static_cast<double>(state.iterations())).render_scale;
}
BENCHMARK(BM_FirstLaunchMeasurement)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same world with the headless renderer: what animating and simulating costs without drawing.
void BM_RaceFrameHeadless(benchmark::State& state) {
    ka::log::set_quiet(true);
    Stage stage(false);
    for (int i = 0; i < 30; ++i) stage.frame();
    for (auto _ : state) stage.frame();
}
BENCHMARK(BM_RaceFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
