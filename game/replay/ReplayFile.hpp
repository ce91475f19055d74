// A recorded race: how the world stood when the race map opened, the profile it read, the content it ran
// on, and the player's stick and jump for every frame, run-length encoded. Kept as a small text file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/store/store.hpp"

namespace ka {
class Content;
class World;
}  // namespace ka

namespace knockabout {

// The stick is kept to a fixed grid, live and in the file alike, so a replay steers with exactly the
// values the race was run with.
constexpr float kStickSteps = 32767.f;
std::int16_t quantise_axis(float value);
inline float axis_value(std::int16_t steps) { return static_cast<float>(steps) / kStickSteps; }

struct ReplayFrame {
    float seconds = 0;  // the frame time the race was stepped with
    float scale = 1;    // the time scale the frame ran at (0 while the race was paused)
    std::int16_t x = 0, y = 0;
    bool jump_pressed = false, jump_held = false;
    bool operator==(const ReplayFrame&) const = default;
};

struct ReplayRun {
    std::uint32_t count = 0;
    ReplayFrame frame;
};

struct ReplayFile {
    int scene_index = -1;
    std::string scene_name;
    std::uint64_t content_hash = 0;
    ka::Random::State random{};
    ka::Time time;                 // the game clock at the moment the map opened
    float fixed_remainder = 0;
    std::vector<ka::StoredValue> profile;  // the profile as the race found it: mode, round, roster and settings
    std::vector<ReplayRun> runs;
    // Every second of the race, the fingerprint of every racer's pose as the frame began, by frame of the
    // race: a replay that finds another one has gone another way than the race did.
    struct Check {
        std::uint64_t frame = 0;
        std::uint64_t fingerprint = 0;
    };
    std::vector<Check> checks;
    // Touches no control or button took (they turn the camera), as each frame saw them, by frame of the
    // race, in pixels of the screen they were on; a replay on another screen size scales them.
    struct TouchEvent {
        enum class Phase { Began, Moved, Ended } phase = Phase::Began;
        std::uint64_t frame = 0;
        int id = 0;
        float x = 0, y = 0;
    };
    std::vector<TouchEvent> touches;
    int screen_width = 1920, screen_height = 1080;

    void add_frame(const ReplayFrame& frame);
    std::uint64_t frame_count() const;
};

std::string write_replay(const ReplayFile& replay);
// The replay, or what is wrong with the text.
std::variant<ReplayFile, std::string> read_replay(const std::string& text);
std::variant<ReplayFile, std::string> load_replay(const std::filesystem::path& path);

// The scene document and every prefab it names, directly or through other prefabs: a change to any of
// them gives another hash.
std::uint64_t content_hash(ka::Content& content, const std::string& scene_file);

// Every racer's name, position, turn and whether it is still in the race.
std::uint64_t race_fingerprint(ka::World& world);
constexpr std::uint64_t kCheckEvery = 60;  // frames

// Saves into the folder as the newest recording and removes all but the newest `keep`; the file's path, or
// nullopt (and a log line) when it could not be written.
std::optional<std::filesystem::path> save_replay(const ReplayFile& replay, const std::filesystem::path& folder,
                                                 std::size_t keep = 10);
// The recordings in the folder, oldest first.
std::vector<std::filesystem::path> saved_replays(const std::filesystem::path& folder);

}  // namespace knockabout
