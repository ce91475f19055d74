// Command-line parsing with CLI11.
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/clock.hpp"
#include "game/profile/profile_keys.hpp"

namespace knockabout {

// Turns argv into a filled Options or an exit code for the caller to return. CLI11 passes each
// option's text through a check function that answers with an empty string to accept it or a
// message to refuse it. The seed and the --set writes stay as text until parsing has succeeded,
// then are converted with no second test, so each check must be as strict as its conversion.
// parse_profile_write serves both steps: it tests a --set text during parsing and builds the
// ProfileWrite afterwards. Unknown profile keys draw a warning on stderr but are kept.
std::optional<ProfileWrite> parse_profile_write(const std::string& text) {
    const auto eq = text.find('=');
    // Searching from the equals sign lets a key hold a colon itself: "a:b=int:7" gives key "a:b",
    // kind "int" and value "7".
    const auto colon = text.find(':', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || eq == 0 || colon == std::string::npos) return std::nullopt;
    ProfileWrite w;
    w.key = text.substr(0, eq);
    const std::string kind = text.substr(eq + 1, colon - eq - 1);
    // The value runs to the end of the text, so further colons belong to it, and a string value
    // may be empty.
    w.value = text.substr(colon + 1);
    try {
        std::size_t used = 0;
        if (kind == "int") {
            w.kind = ProfileWrite::Kind::Int;
            (void)std::stoi(w.value, &used);
        } else if (kind == "float") {
            w.kind = ProfileWrite::Kind::Float;
            // stof reads "inf" and "nan" as numbers, so they have to be turned away here.
            if (!std::isfinite(std::stof(w.value, &used))) return std::nullopt;
        } else if (kind == "string") {
            w.kind = ProfileWrite::Kind::String;
            used = w.value.size();
        } else {
            return std::nullopt;
        }
        // stoi and stof stop quietly at the first character that doesn't fit: "7x" uses one
        // character of two and is refused here.
        if (used != w.value.size()) return std::nullopt;
    } catch (const std::exception&) {
        // stoi and stof throw when the text holds no number or one out of range, such as 1e50 for
        // a float.
        return std::nullopt;
    }
    return w;
}

namespace {

// Seconds and frames beyond these are a typo, not a run (and would overflow the frame count).
constexpr double kMaxSeconds = 7 * 24 * 3600.0;
// The longest --seconds run, a week at 60 frames a second, is 36,288,000 frames, which stays below
// this ceiling; the ceiling itself fits a 32-bit long.
constexpr long kMaxFrames = 100'000'000;

std::string check_seconds(const std::string& s) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // NaN compares false with both limits and would slip through them, so isfinite has to be asked
    // as well; it also stops an overflow such as 1e999.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0 || v > kMaxSeconds)
        return "must be a number of seconds above 0 and at most " + std::to_string(static_cast<long>(kMaxSeconds));
    return {};
}

std::string check_frames(const std::string& s) {
    long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars succeeds on a leading number alone, so "60x" is caught by the end pointer; a
    // number too large for long is caught by the error code.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v <= 0 || v > kMaxFrames)
        return "must be a whole number of frames from 1 to " + std::to_string(kMaxFrames);
    return {};
}

// Reading into an unsigned type makes from_chars refuse a minus sign, where strtoull would wrap
// "-1" round to the largest value.
std::string check_seed(const std::string& s) {
    std::uint64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        return "must be a whole number from 0 to 18446744073709551615";
    return {};
}

// The file itself may be missing, but its folder must exist. The error_code overloads keep a path
// that can't be examined from throwing; it then counts as not being a folder.
std::string check_store(const std::string& s) {
    if (s.empty()) return "must name a file";
    const std::filesystem::path p(s);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) return "names a folder, not a file";
    // A bare name such as "p.db" has no parent path, so the current folder is tested in its place.
    const auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) return "is in a folder that does not exist: " + folder.string();
    return {};
}

// Edit distance between two keys, to name the nearest known one.
std::size_t distance(const std::string& a, const std::string& b) {
    // One row stands in for the whole table: before round i, row[j] is the distance from the first
    // i-1 characters of a to the first j of b. For "ab" and "b" the row goes from 0,1 to 1,1 to
    // 2,1, and the answer is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the next column's diagonal, so it must be saved before being
            // overwritten.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Known keys are in the key table, or a family's prefix followed by a decimal index.
void warn_unknown_key(const std::string& key) {
    std::string nearest;
    std::size_t best = SIZE_MAX;
    for (const auto& k : all_keys()) {
        const auto family = k.name.find("<n>");
        if (family != std::string::npos) {
            const std::string prefix = k.name.substr(0, family);
            // A family's bare prefix is not a key: with a name like "Slot<n>", "Slot3" is known,
            // while "Slot" and "Slot3b" are not.
            if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
                key.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
                return;
        } else if (k.name == key) {
            return;
        }
        const std::size_t d = distance(key, k.name);
        // The strict comparison keeps the first of several equally near names.
        if (d < best) best = d, nearest = k.name;
    }
    std::fprintf(stderr, "knockabout: warning: --set %s: the profile has no such key (nearest: %s)\n", key.c_str(),
                 nearest.c_str());
}

// The scenes by build index and name, for --help.
std::string scene_list(const std::string& content_dir) {
    std::ifstream in(std::filesystem::path(content_dir) / "scenes" / "manifest.json");
    // With exceptions off, a missing or broken manifest comes back as a discarded value, so --help
    // still works; the last argument lets the manifest contain comments.
    const auto doc = nlohmann::json::parse(in, nullptr, false, true);
    std::string out = "Scenes (--scene INDEX or NAME):\n";
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) return out + "  (no manifest)\n";
    // Entries without a whole-number index and a text name are skipped, since get would throw on
    // them.
    for (const auto& s : doc["scenes"])
        if (s.is_object() && s.contains("index") && s["index"].is_number_integer() && s.contains("name") &&
            s["name"].is_string())
            out += "  " + std::to_string(s["index"].get<int>()) + "  " + s["name"].get<std::string>() + "\n";
    return out;
}

}  // namespace

std::variant<Options, int> parse_options(int argc, char** argv) {
    Options o;
    o.content_dir = KNOCKABOUT_CONTENT_DIR;
    CLI::App app{"Knockabout: a party race against computer racers"};
    app.set_version_flag("--version", std::string("knockabout ") + KNOCKABOUT_VERSION);
    // The footer is built before argv is read, so the manifest is read on each start, from the
    // built-in content folder.
    app.footer(scene_list(o.content_dir) +
               "\nExamples:\n"
               "  knockabout --headless --scene 2 --autopilot --seconds 80 --dump-profile\n"
               "  knockabout --headless --store /tmp/p.db --clock 2026-12-23T10:00:00 --seconds 3 --dump-ui\n"
               "  knockabout --headless --replay /tmp/race-000001.replay\n");
    app.add_flag("--headless", o.headless, "run with no window, sound card or GL, on a fixed frame time");
    // Kept as text so that check_seed sees what was typed; still empty after parsing, it means the
    // flag was absent and the default seed stands.
    std::string seed;
    app.add_option("--seed", seed, "seed of the random source, 0 to 2^64-1 (the same seed gives the same race)")
        ->check(check_seed);
    app.add_option("--store", o.store_path, "profile store file in an existing folder (default: the user's data folder)")
        ->check(check_store);
    // The caller dereferences parse_iso's result without testing it, and relies on this check.
    app.add_option("--clock", o.clock, "start the local clock at this time, e.g. 2026-12-23T10:00:00")
        ->check([](const std::string& s) {
            return ka::LocalDateTime::parse_iso(s) ? std::string() : "not a local time like 2026-12-23T10:00:00";
        });
    app.add_option("--scene", o.scene, "open this scene (build index or name) instead of the start-up scene");
    app.add_option("--seconds", o.seconds, "headless: stop after this many game seconds")->check(check_seconds);
    app.add_option("--frames", o.frames, "headless: stop after this many frames")->check(check_frames);
    std::vector<std::string> sets;
    app.add_option("--set", sets, "write a profile key before the first scene: KEY=int|float|string:VALUE")
        ->check([](const std::string& s) {
            return parse_profile_write(s) ? std::string() : "expected KEY=int|float|string:VALUE with a finite value";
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
                   "advert complete|close|fail, await PATH (wait until it can be tapped); a tap that misses its object "
                   "fails the run")
        ->check(CLI::ExistingFile);
    auto* screenshot = app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame (windowed or offscreen)");
    auto* replay = app.add_option("--replay", o.replay,
                                  "play a recorded race again (each race is recorded next to the profile store, "
                                  "the last ten kept), with its roster and input; headless it narrates as the race did")
                       ->check(CLI::ExistingFile);
    // get_option throws for a name not yet added, so this loop has to follow those eight options.
    // Run limits, dumps and --content still combine with --replay.
    for (const char* live : {"--scene", "--input", "--autopilot", "--battle", "--set", "--seed", "--store", "--clock"})
        replay->excludes(app.get_option(live));
    app.add_option("--content", o.content_dir, "the content folder")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
        // Thrown inside the try so that it's reported like other usage errors, as one line with
        // status 2.
        if (o.headless && screenshot->count() > 0)
            throw CLI::ValidationError("--screenshot", "a headless run draws nothing; run offscreen "
                                                       "(SDL_VIDEODRIVER=offscreen) without --headless instead");
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests derive from ParseError too, so they must be caught ahead of
        // it; exit prints their text and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line naming the flag, and the usage error status.
        std::fprintf(stderr, "knockabout: %s (see --help)\n", e.what());
        return 2;
    }
    if (!seed.empty()) std::from_chars(seed.data(), seed.data() + seed.size(), o.seed);
    // Command-line order is kept, so when a key is set twice the later write lands last.
    for (const auto& s : sets) {
        o.sets.push_back(*parse_profile_write(s));
        warn_unknown_key(o.sets.back().key);
    }
    return o;
}

}  // namespace knockabout
