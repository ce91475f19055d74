// Knockabout: parses the command line, opens the profile, and runs the game headless or windowed.
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstdio>

#include "app/options.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/paths.hpp"
#include "engine/store/sqlite_store.hpp"

using namespace knockabout;

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;

std::string float_text(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void dump_profile(const ka::KeyValueStore& store) {
    for (const auto& e : store.entries()) {
        switch (e.kind()) {
            case ka::ValueKind::Int: std::printf("%s int %d\n", e.key.c_str(), std::get<std::int32_t>(e.value)); break;
            case ka::ValueKind::Float:
                std::printf("%s float %s\n", e.key.c_str(), float_text(std::get<float>(e.value)).c_str());
                break;
            case ka::ValueKind::String:
                std::printf("%s string %s\n", e.key.c_str(), std::get<std::string>(e.value).c_str());
                break;
        }
    }
}

void apply_sets(ka::KeyValueStore& store, const std::vector<ProfileWrite>& sets) {
    for (const auto& s : sets) {
        switch (s.kind) {
            case ProfileWrite::Kind::Int: store.set_int(s.key, std::stoi(s.value)); break;
            case ProfileWrite::Kind::Float: store.set_float(s.key, std::stof(s.value)); break;
            case ProfileWrite::Kind::String: store.set_string(s.key, s.value); break;
        }
    }
}

std::unique_ptr<ka::KeyValueStore> open_store(const Options& o) {
    std::filesystem::path path;
    if (o.store_path) path = *o.store_path;
    else if (auto folder = ka::user_data_folder()) path = *folder / "profile.db";
    else return nullptr;
    return ka::SqliteStore::open(path);
}

volatile std::sig_atomic_t g_interrupted = 0;

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parse_options(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    const Options& o = std::get<Options>(parsed);

    // Headless means no sound card either: the dummy driver keeps playback timing without a device.
    if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!o.headless) {
        ka::log::error("this build has no window yet: run with --headless");
        return 2;
    }

    RuntimeConfig config;
    config.content_dir = o.content_dir;
    config.seed = o.seed;
    config.headless = o.headless;
    config.store = open_store(o);
    if (!config.store) {
        ka::log::error("no profile store could be opened; this run keeps its profile in memory only");
    }
    Runtime* runtime_for_clock = nullptr;
    if (o.clock) {
        // A set clock follows the game's own time, so a headless run of 900 s is 900 s on the clock too.
        config.clock = std::make_unique<ka::SetClock>(*ka::LocalDateTime::parse_iso(*o.clock), [&runtime_for_clock] {
            return runtime_for_clock ? runtime_for_clock->world().time().unscaled_time : 0.0;
        });
    }
    Runtime runtime(std::move(config));
    runtime_for_clock = &runtime;
    apply_sets(runtime.store(), o.sets);

    std::signal(SIGINT, [](int) { g_interrupted = 1; });
    std::signal(SIGTERM, [](int) { g_interrupted = 1; });

    const std::string first = o.scene.value_or("0");
    if (!runtime.open(first)) {
        ka::log::error("no scene \"" + first + "\" in the manifest");
        return 2;
    }

    const long frames = o.frames ? *o.frames
                                 : static_cast<long>((o.seconds ? *o.seconds : 10.0) / kHeadlessFrame + 0.5);
    for (long i = 0; i < frames && !g_interrupted; ++i) runtime.step(kHeadlessFrame);
    runtime.quit();

    ka::log::info("headless run ended after " + std::to_string(runtime.world().time().frame) + " frames in scene \"" +
                  runtime.scenes().active().name + "\"");
    if (o.dump_profile) dump_profile(runtime.store());
    return 0;
}
