// Command-line parsing with CLI11.
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include "engine/platform/clock.hpp"

namespace knockabout {

std::optional<ProfileWrite> parse_profile_write(const std::string& text) {
    const auto eq = text.find('=');
    const auto colon = text.find(':', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || eq == 0 || colon == std::string::npos) return std::nullopt;
    ProfileWrite w;
    w.key = text.substr(0, eq);
    const std::string kind = text.substr(eq + 1, colon - eq - 1);
    w.value = text.substr(colon + 1);
    try {
        std::size_t used = 0;
        if (kind == "int") {
            w.kind = ProfileWrite::Kind::Int;
            (void)std::stoi(w.value, &used);
        } else if (kind == "float") {
            w.kind = ProfileWrite::Kind::Float;
            (void)std::stof(w.value, &used);
        } else if (kind == "string") {
            w.kind = ProfileWrite::Kind::String;
            used = w.value.size();
        } else {
            return std::nullopt;
        }
        if (used != w.value.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return w;
}

std::variant<Options, int> parse_options(int argc, char** argv) {
    Options o;
    o.content_dir = KNOCKABOUT_CONTENT_DIR;
    CLI::App app{"Knockabout: a party race against computer racers"};
    app.set_version_flag("--version", std::string("knockabout ") + KNOCKABOUT_VERSION);
    app.add_flag("--headless", o.headless, "run with no window, sound card or GL, on a fixed frame time");
    app.add_option("--seed", o.seed, "seed of the random source (the same seed gives the same race)");
    app.add_option("--store", o.store_path, "profile store file (default: the user's data folder)");
    app.add_option("--clock", o.clock, "start the local clock at this time, e.g. 2026-12-23T10:00:00")
        ->check([](const std::string& s) {
            return ka::LocalDateTime::parse_iso(s) ? std::string() : "not a local time like 2026-12-23T10:00:00";
        });
    app.add_option("--scene", o.scene, "open this scene (build index or name) instead of the start-up scene");
    app.add_option("--seconds", o.seconds, "headless: stop after this many game seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", o.frames, "headless: stop after this many frames")->check(CLI::NonNegativeNumber);
    std::vector<std::string> sets;
    app.add_option("--set", sets, "write a profile key before the first scene: KEY=int|float|string:VALUE")
        ->check([](const std::string& s) {
            return parse_profile_write(s) ? std::string() : "expected KEY=int|float|string:VALUE";
        });
    app.add_flag("--dump-profile", o.dump_profile, "after the run, print every profile key as 'key kind value'");
    app.add_flag("--dump-ui", o.dump_ui,
                 "after the run, print the scene, its active texts and buttons ('text PATH TEXT', "
                 "'button PATH on|off OPERATIONS') in hierarchy order");
    app.add_flag("--autopilot", o.autopilot, "steer the player's joystick along the course to the finish");
    app.add_flag("--battle", o.battle, "a race map opened with --scene plays battle round 0 (else select mode)");
    app.add_option("--input", o.input_script,
                   "play timed input from a file, one '<seconds> <action>' a line: joystick X Y, jump, "
                   "touch_begin|touch_move ID X Y, touch_end ID, tap PATH, type PATH TEXT, "
                   "advert complete|close|fail; a tap that misses its object fails the run")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame (windowed or offscreen)");
    app.add_option("--content", o.content_dir, "the content folder")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    for (const auto& s : sets) o.sets.push_back(*parse_profile_write(s));
    return o;
}

}  // namespace knockabout
