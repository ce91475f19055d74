// Knockabout: parses the command line, opens the profile, and runs the game in a window or headless.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/race_report.hpp"
#include "app/replay_theatre.hpp"
#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/paths.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/sqlite_store.hpp"
#include "engine/ui/ui_dump.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/profile/profile.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/replay/ReplayPlayer.hpp"
#include "game/replay/ReplayRecorder.hpp"

using namespace knockabout;

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr int kFirstRaceMap = 2;
constexpr int kSurvivalMap = 11;
volatile std::sig_atomic_t g_interrupted = 0;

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

std::optional<std::filesystem::path> store_file(const Options& o) {
    if (o.store_path) return std::filesystem::path(*o.store_path);
    if (auto folder = ka::user_data_folder()) return *folder / "profile.db";
    return std::nullopt;
}

std::unique_ptr<ka::KeyValueStore> open_store(const Options& o) {
    const auto path = store_file(o);
    return path ? ka::SqliteStore::open(*path) : nullptr;
}

// The final's field as the lobby leaves it after round 1: eight slots with a character, a name from the
// bots' name list and a flag each, the player in one of them.
void write_final_field(Profile p, const std::string* names, std::uint64_t seed) {
    constexpr int kField = 8, kCharacters = 40;
    const char* const flags[] = {"vn", "fr", "br", "jp", "us", "de", "gb", "es"};
    std::vector<std::string> lines;
    if (names) {
        std::size_t from = 0;
        for (std::size_t lf; (lf = names->find('\n', from)) != std::string::npos; from = lf + 1)
            if (lf > from) lines.push_back(names->substr(from, lf - from));
        if (from < names->size()) lines.push_back(names->substr(from));
    }
    ka::Random draw(seed);
    p.set(keys::IndexPlayer, draw.range(0, kField));
    for (int s = 0; s < kField; ++s) {
        p.set(keys::IndexHuman(s), draw.range(0, kCharacters));
        p.set(keys::IndexHumanName(s),
              static_cast<std::size_t>(s) < lines.size() ? lines[(s * 7 + seed) % lines.size()] : "Racer " + std::to_string(s));
        p.set(keys::IndexHumanflag(s), std::string(flags[draw.range(0, kField)]));
    }
}

// A race map opened straight from the command line plays as if the menu had started it: select mode, or
// with --battle round 0 of a battle, except on the survival map, where a battle is always its final.
void write_race_choice(Profile p, int map, bool battle, const std::string* names, std::uint64_t seed) {
    p.set(keys::GamePlay, battle ? 1 : 0);
    p.set(keys::MapChange, map);
    if (battle) {
        p.set(keys::Round, map == kSurvivalMap ? 2 : 0);
        p.set(keys::Map, map);
        if (map == kSurvivalMap) write_final_field(p, names, seed);
    }
}

void handle_window_event(const SDL_Event& e, Runtime& game, ka::Window& window) {
    auto& ui = *game.world().system<ka::UiSystem>();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) window.toggle_fullscreen();
    if (e.type == SDL_TEXTINPUT) ui.text_typed(e.text.text);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) ui.erase_last();
    if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
        ui.submit_text();
    // Mouse and fingers reach the interface through the input, as scripted touches do.
    game.world().require<ka::InputSystem>().handle_event(e);
}

void dump_ui(Runtime& game) {
    std::printf("scene %s\n", game.scenes().active().name.c_str());
    for (const auto& line : ka::ui_dump_lines(game.world())) std::printf("%s\n", line.c_str());
}

// Headless runs tell each scene change with the game time it happened at.
void narrate_scene_changes(Runtime& game) {
    auto previous = std::make_shared<std::string>("none");
    game.scenes().on_loaded([&game, previous](const ka::SceneEntry& entry, const ka::LoadReport&) {
        std::printf("scene %s -> %s at %.2f\n", previous->c_str(), entry.name.c_str(), game.world().time().time);
        *previous = entry.name;
    });
}

// The window shows the lobby's world, or a replay watched from it; events and pauses go to the one shown.
void run_windowed(Runtime& game, ReplayTheatre* theatre, ka::Window& window, const Options& o) {
    game.world().system<ka::UiSystem>()->set_text_input_hooks({[] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); }});
    auto showing = [&]() -> Runtime& { return theatre ? theatre->showing() : game; };
    bool paused = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double seconds_limit = o.seconds.value_or(0);
    // A run's length counts the lobby's game time and the replays' recorded time alike.
    double replay_seconds = 0;
    long replay_frames = 0;
    while (!window.close_requested() && !g_interrupted) {
        window.poll_events([&](const SDL_Event& e) { handle_window_event(e, showing(), window); });
        if (window.minimised() != paused) {
            paused = window.minimised();
            if (paused) showing().world().system<ka::UiSystem>()->cancel_touches();
            showing().pause(paused);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        if (paused) {
            SDL_Delay(50);
            continue;
        }
        const bool replaying = theatre && theatre->watching();
        const float stepped = theatre ? theatre->step(dt) : (game.step(dt), dt);
        if (replaying) {
            replay_seconds += stepped;
            ++replay_frames;
        }
        // A replay runs at the pace it was recorded at; otherwise the loop is held to the target frame rate
        // and the player's cap: vsync alone would run at the display's rate, and offscreen or on some
        // drivers there is no vsync at all.
        const int target = showing().world().time().paced_frame_rate();
        const double budget = replaying ? stepped : target > 0 ? 1.0 / target : 0;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        if (seconds_limit > 0 && game.world().time().unscaled_time + replay_seconds >= seconds_limit) break;
        if (o.frames && static_cast<long>(game.world().time().frame) + replay_frames >= *o.frames) break;
    }
}

// --replay: the recorded race again on a profile in memory, so the player's own is left as it is.
int run_replay(const Options& o, ka::Window* window) {
    auto loaded = load_replay(*o.replay);
    if (const auto* why = std::get_if<std::string>(&loaded)) {
        ka::log::error("replay " + *o.replay + ": " + *why);
        return 2;
    }
    RuntimeConfig config;
    config.content_dir = o.content_dir;
    config.headless = o.headless;
    config.window = window;
    config.sponsor_card_headless = true;
    config.measure_first_launch = false;
    Runtime game(std::move(config));
    ReplayPlayer player(std::move(std::get<ReplayFile>(loaded)));
    if (const auto why = player.mismatch(game.world())) {
        ka::log::error("replay " + *o.replay + ": " + *why + "; it cannot be played");
        return 1;
    }
    int failures = 0;
    if (o.headless) {
        game.world().add_system(std::make_unique<RaceReport>());
        narrate_scene_changes(game);
    }
    game.scenes().on_loaded([&failures](const ka::SceneEntry&, const ka::LoadReport& report) {
        if (!report.ok()) ++failures;
    });
    game.adverts().initialise();
    player.start(game.world());
    long frames = 0;
    double elapsed = 0;
    while (!player.done() && !g_interrupted && !(window && window->close_requested()) &&
           !(o.frames && frames >= *o.frames) && !(o.seconds && elapsed >= *o.seconds)) {
        const float seconds = player.next_frame_seconds();
        ++frames;
        elapsed += seconds;
        if (window) {
            // The replay steers; the window only goes full screen or closes.
            window->poll_events([&window](const SDL_Event& e) {
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) window->toggle_fullscreen();
            });
            const Uint64 before = SDL_GetPerformanceCounter();
            game.step(seconds);
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - before) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            if (spent < seconds) SDL_Delay(static_cast<Uint32>((seconds - spent) * 1000.0));
        } else {
            game.step(seconds);
        }
    }
    if (player.diverged()) ++failures;
    auto* renderer = game.world().system<ka::Renderer>();
    if (o.screenshot && (!renderer || !renderer->screenshot(*o.screenshot))) {
        ka::log::error("no screenshot written to " + *o.screenshot);
        ++failures;
    }
    game.quit();
    ka::log::info("replay ended after " + std::to_string(game.world().time().frame) + " frames in scene \"" +
                  game.scenes().active().name + "\"");
    if (o.dump_ui) dump_ui(game);
    if (o.dump_profile) dump_profile(game.store());
    return failures > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parse_options(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    Options o = std::get<Options>(parsed);

    std::unique_ptr<ka::Window> window;
    if (!o.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) window = ka::Window::open({});
        else ka::log::error(std::string("SDL could not start: ") + SDL_GetError());
        if (!window) {
            ka::log::error("no display to open a window on: running headless instead");
            o.headless = true;
        }
    }
    // Headless means no sound card either: the dummy driver keeps playback timing without a device.
    if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (o.replay) {
        std::signal(SIGINT, [](int) { g_interrupted = 1; });
        const int status = run_replay(o, window.get());
        window.reset();
        if (!o.headless) SDL_Quit();
        return status;
    }

    RuntimeConfig config;
    config.content_dir = o.content_dir;
    config.seed = o.seed;
    config.headless = o.headless;
    config.window = window.get();
    config.sponsor_card_headless = true;
    config.store = open_store(o);
    // Every failure of the run is told in the log as it happens and makes the exit status non-zero.
    int run_failures = 0;
    if (!config.store) {
        ka::log::error("no profile store could be opened; this run keeps its profile in memory only");
        ++run_failures;
    }
    Runtime* runtime_for_clock = nullptr;
    int script_failures = 0;
    if (o.clock) {
        // A set clock follows the game's own time, so a headless run of 900 s is 900 s on the clock too.
        config.clock = std::make_unique<ka::SetClock>(*ka::LocalDateTime::parse_iso(*o.clock), [&runtime_for_clock] {
            return runtime_for_clock ? runtime_for_clock->world().time().unscaled_time : 0.0;
        });
    }
    {
        Runtime game(std::move(config));
        runtime_for_clock = &game;
        apply_sets(game.store(), o.sets);

        std::signal(SIGINT, [](int) { g_interrupted = 1; });
        std::signal(SIGTERM, [](int) { g_interrupted = 1; });

        if (o.headless) {
            game.world().add_system(std::make_unique<RaceReport>());
            narrate_scene_changes(game);
        }
        game.scenes().on_loaded([&run_failures](const ka::SceneEntry&, const ka::LoadReport& report) {
            if (!report.ok()) ++run_failures;
        });
        if (o.autopilot) {
            game.scenes().on_loaded([&game](const ka::SceneEntry&, const ka::LoadReport&) {
                if (auto* route = game.world().find_component<AutopilotRoute>()) route->engage();
            });
        }
        if (o.input_script) {
            if (auto script = ka::InputScript::load(*o.input_script))
                game.world().require<ka::InputSystem>().play_script(std::move(*script));
        }

        const std::string first = o.scene.value_or("0");
        const auto index = parse_build_index(first);
        if (index && *index >= kFirstRaceMap)
            write_race_choice(Profile(game.store()), *index, o.battle,
                              game.world().require<ka::Resources>().text("HumanName"), o.seed);
        // Every race is recorded next to the profile store, and the lobby can play the last one again.
        std::unique_ptr<ReplayTheatre> theatre;
        if (const auto file = store_file(o)) {
            ReplayRecorder::install(game.world(), file->parent_path());
            theatre = std::make_unique<ReplayTheatre>(
                game, ReplayTheatre::Setup{o.content_dir, file->parent_path(), window.get(), o.headless});
        }
        // A scene opened straight away has not had the start-up scene start the advert service.
        if (first != "0") game.adverts().initialise();
        if (!game.open(first)) {
            ka::log::error("no scene \"" + first + "\" in the manifest");
            return 2;
        }

        if (window) {
            run_windowed(game, theatre.get(), *window, o);
        } else {
            const long frames =
                o.frames ? *o.frames : static_cast<long>((o.seconds ? *o.seconds : 10.0) / kHeadlessFrame + 0.5);
            // Counted in game frames: a fast-forwarded step runs several, and a replay's own frames count too.
            const std::uint64_t first_frame = game.world().time().frame;
            long replayed = 0;
            while (static_cast<long>(game.world().time().frame - first_frame) + replayed < frames && !g_interrupted) {
                const bool replaying = theatre && theatre->watching();
                if (theatre) theatre->step(kHeadlessFrame);
                else game.step(kHeadlessFrame);
                if (replaying) ++replayed;
            }
        }
        Runtime& shown = theatre ? theatre->showing() : game;
        auto* renderer = shown.world().system<ka::Renderer>();
        if (o.screenshot && (!renderer || !renderer->screenshot(*o.screenshot))) {
            ka::log::error("no screenshot written to " + *o.screenshot);
            ++run_failures;
        }
        // A replay still showing is what the screen shows; it closes, and hands the input script back.
        const bool replay_shown = theatre && theatre->watching();
        if (o.dump_ui && replay_shown) dump_ui(shown);
        theatre.reset();
        if (auto* recorder = game.world().system<ReplayRecorder>()) recorder->finish();
        game.quit();
        ka::log::info("run ended after " + std::to_string(game.world().time().frame) + " frames in scene \"" +
                      game.scenes().active().name + "\"");
        if (o.dump_ui && !replay_shown) dump_ui(game);
        if (o.dump_profile) dump_profile(game.store());
        const auto& input = game.world().require<ka::InputSystem>();
        script_failures = input.script_failures();
        if (const auto& waiting = input.script_awaiting()) {
            ka::log::error("input: await " + *waiting + ": it never came up before the run ended");
            ++script_failures;
        }
    }
    window.reset();
    if (!o.headless) SDL_Quit();
    if (script_failures > 0) {
        ka::log::error("the input script had " + std::to_string(script_failures) + " failed line(s)");
        ++run_failures;
    }
    return run_failures > 0 ? 1 : 0;
}
