// The command line of the game.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace knockabout {

struct ProfileWrite {
    std::string key;
    enum class Kind { Int, Float, String } kind;
    std::string value;
};

struct Options {
    bool headless = false;
    std::uint64_t seed = 1;
    std::optional<std::string> store_path;  // default: the user's data folder
    std::optional<std::string> clock;       // ISO local time the clock starts at
    std::optional<std::string> scene;       // build index or name to open instead of the start-up scene
    std::optional<double> seconds;          // headless: game seconds to run
    std::optional<long> frames;             // headless: frames to run
    std::vector<ProfileWrite> sets;
    bool dump_profile = false;
    bool dump_ui = false;                    // after the run, print what the screen shows
    bool autopilot = false;                  // steer the player along the course's route
    bool battle = false;                     // a race map opened directly plays battle round 0
    std::optional<std::string> input_script; // timed joystick, jump, touches, taps, typing and advert answers
    std::optional<std::string> screenshot;   // windowed or offscreen: a PNG of the last frame
    std::optional<std::string> replay;       // a recorded race to play again instead of a live run
    std::string content_dir;
};

// Parses argv; on --help, --version or an error prints and returns the exit code to use.
std::variant<Options, int> parse_options(int argc, char** argv);
// "COUNTDAYONLINE=int:7"; nullopt for a malformed one.
std::optional<ProfileWrite> parse_profile_write(const std::string& text);

}  // namespace knockabout
