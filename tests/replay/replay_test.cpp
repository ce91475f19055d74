// Recorded races: a race recorded while it is played replays to the same places and the same profile;
// a recording of other content, or a damaged file, is refused; only the newest ten are kept.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "game/profile/profile.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/replay/ReplayPlayer.hpp"
#include "game/replay/ReplayRecorder.hpp"
#include "store/temp_dir.hpp"

using namespace knockabout;

namespace {

constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<Runtime> new_game(std::uint64_t seed) {
    ka::log::set_quiet(true);
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = seed;
    config.web = std::make_unique<ka::OfflineWebClient>();
    config.clock = std::make_unique<ka::SetClock>(ka::LocalDateTime{2026, 12, 23, 12, 0, 0});
    return std::make_unique<Runtime>(std::move(config));
}

// What the race left in the profile, keyed for comparison.
std::map<std::string, std::string> profile_of(ka::KeyValueStore& store) {
    std::map<std::string, std::string> out;
    for (const auto& e : store.entries())
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) out[e.key] = v;
            else out[e.key] = std::to_string(v);
        }, e.value);
    return out;
}

// The finish order the race wrote: Champion_0, Champion_1, ...
std::vector<int> places(ka::KeyValueStore& store) {
    std::vector<int> out;
    for (int k = 0; store.has(keys::Champion(k).name); ++k) out.push_back(store.get_int(keys::Champion(k).name));
    return out;
}

struct Played {
    std::map<std::string, std::string> profile;
    std::vector<int> places;
    std::string scene;  // where the run ended
};

// Plays a battle round on map 2 with the autopilot, a few scripted jumps, a pause and a camera drag, having first run
// another round there so the race starts mid-session, and records both.
Played play_and_record(const std::filesystem::path& folder, std::vector<std::filesystem::path>& saved) {
    auto game = new_game(11);
    auto& recorder = ReplayRecorder::install(game->world(), folder);
    game->scenes().on_loaded([&game](const ka::SceneEntry&, const ka::LoadReport&) {
        if (auto* route = game->world().find_component<AutopilotRoute>()) route->engage();
    });
    Profile p(game->store());
    p.set(keys::GamePlay, 1);
    p.set(keys::Round, 0);
    p.set(keys::Map, 2);
    p.set(keys::MapChange, 2);
    EXPECT_TRUE(game->open("2"));
    game->run_seconds(20, kFrame);
    game->world().require<ka::InputSystem>().play_script(ka::InputScript::parse(
        "1 jump\n3 tap RaceCanvas/Pause\n5 tap RaceCanvas/PausePanel/Play\n9 jump\n12 jump\n"
        "14 touch_begin 0 1000 500\n14.4 touch_move 0 700 520\n14.8 touch_move 0 500 560\n15 touch_end 0\n", "race.txt"));
    EXPECT_TRUE(game->open("2"));  // a second race on the same world, as the next round would be
    // Until the lobby opens: the recording ends with the race, before the lobby writes its own keys.
    for (int i = 0; i < 95 * 60 && game->scenes().active().name != "Floating"; ++i) game->step(kFrame);
    recorder.finish();
    saved = saved_replays(folder);
    Played played{profile_of(game->store()), places(game->store()), game->scenes().active().name};
    game->quit();
    return played;
}

Played replay(ReplayFile recording, bool& diverged) {
    auto game = new_game(99);  // a different seed: the replay brings its own random state
    ReplayPlayer player(std::move(recording));
    EXPECT_EQ(player.mismatch(game->world()), std::nullopt);
    EXPECT_TRUE(player.start(game->world()));
    while (!player.done()) game->step(player.next_frame_seconds());
    diverged = player.diverged();
    Played played{profile_of(game->store()), places(game->store()), game->scenes().active().name};
    game->quit();
    return played;
}

}  // namespace

TEST(Replay, ARecordedRaceReplaysToTheSamePlacesAndProfile) {
    ka::test::TempDir dir;
    std::vector<std::filesystem::path> saved;
    const Played original = play_and_record(dir.path, saved);
    ASSERT_EQ(saved.size(), 2u);  // the interrupted first race and the full second one
    ASSERT_FALSE(original.places.empty()) << "the race was not decided";
    ASSERT_EQ(original.scene, "Floating");

    auto loaded = load_replay(saved.back());
    ASSERT_TRUE(std::holds_alternative<ReplayFile>(loaded)) << std::get<std::string>(loaded);
    const ReplayFile recording = std::get<ReplayFile>(loaded);
    EXPECT_GE(recording.checks.size(), 60u);  // one a second
    EXPECT_EQ(recording.touches.size(), 4u);  // the drag: down, two moves, up
    bool diverged = true;
    const Played again = replay(recording, diverged);
    EXPECT_FALSE(diverged);
    EXPECT_EQ(again.places, original.places);
    EXPECT_EQ(again.scene, original.scene);
    // Every key the race wrote, the roster included, is as the race wrote it.
    for (const auto& [key, value] : again.profile) {
        const auto it = original.profile.find(key);
        ASSERT_NE(it, original.profile.end()) << key;
        EXPECT_EQ(value, it->second) << key;
    }

    // With the player steering the other way for a few seconds once the gate is open, the replay sees
    // that it no longer follows the race.
    ReplayFile altered = recording;
    std::uint64_t frame = 0;
    for (auto& run : altered.runs) {
        if (frame >= 600 && frame < 900) run.frame.x = static_cast<std::int16_t>(-run.frame.x);
        frame += run.count;
    }
    ka::LogCapture log;
    replay(altered, diverged);
    EXPECT_TRUE(diverged);
    // So does one without the camera drag: the player runs the way the camera looks.
    altered = recording;
    altered.touches.clear();
    replay(altered, diverged);
    EXPECT_TRUE(diverged);
}

TEST(Replay, ARecordingOfOtherContentIsRefused) {
    ka::test::TempDir dir;
    auto game = new_game(1);
    ReplayFile r;
    r.scene_index = 2;
    r.scene_name = "Map2";
    r.content_hash = content_hash(game->content(), "map02.json");
    r.random = ka::Random(3).state();
    r.add_frame({kFrame, 1, 0, 0, false, false});
    EXPECT_EQ(ReplayPlayer(r).mismatch(game->world()), std::nullopt);

    struct Case {
        const char* what;
        int index;
        const char* name;
        std::uint64_t hash_change;
    };
    for (const Case& c : {Case{"changed content", 2, "Map2", 1}, Case{"another map at that index", 2, "Map9", 0},
                          Case{"a map the game does not have", 77, "Map77", 0}}) {
        ReplayFile changed = r;
        changed.scene_index = c.index;
        changed.scene_name = c.name;
        changed.content_hash ^= c.hash_change;
        ReplayPlayer player(changed);
        const auto why = player.mismatch(game->world());
        ASSERT_TRUE(why.has_value()) << c.what;
        EXPECT_NE(why->find(c.name), std::string::npos) << *why;
    }
    EXPECT_FALSE(ReplayPlayer([&] { auto m = r; m.scene_index = 77; return m; }()).start(game->world()));
    game->quit();
}

TEST(Replay, TheFileKeepsEveryValueExactlyAndADamagedFileIsRefused) {
    ReplayFile r;
    r.scene_index = 11;
    r.scene_name = "Map11";
    r.content_hash = 0xfedcba9876543210ull;
    r.random = ka::Random(5).state();
    r.time.time = 214.2166666666667;
    r.time.unscaled_time = 230.1;
    r.time.frame = 12853;
    r.fixed_remainder = 0.0133333f;
    r.profile = {{"Round", 2}, {"IndexHumanName_3", std::string("Mai \\ Anh\nsecond line")}, {"Volume", 0.35f},
                 {"Empty", std::string()}};
    for (int i = 0; i < 5; ++i) r.add_frame({kFrame, 1, quantise_axis(0.7071f), quantise_axis(-1.f), false, false});
    r.add_frame({kFrame, 0, 0, 0, true, true});
    r.add_frame({0.0173f, 1, 12, -3, false, true});
    r.checks = {{0, 0x1234}, {60, 0xabcdef0123456789ull}};
    using Phase = ReplayFile::TouchEvent::Phase;
    r.screen_width = 1280;
    r.screen_height = 720;
    r.touches = {{Phase::Began, 2, 0, 1000.5f, 500}, {Phase::Moved, 3, 0, 700, 520.25f}, {Phase::Ended, 4, 0, 700, 520.25f}};
    EXPECT_EQ(r.runs.size(), 3u);
    const std::string text = write_replay(r);

    auto read = read_replay(text);
    ASSERT_TRUE(std::holds_alternative<ReplayFile>(read)) << std::get<std::string>(read);
    const ReplayFile& back = std::get<ReplayFile>(read);
    EXPECT_EQ(write_replay(back), text);
    EXPECT_EQ(back.time.time, r.time.time);
    EXPECT_EQ(back.random, r.random);
    EXPECT_EQ(std::get<std::string>(back.profile[1].value), "Mai \\ Anh\nsecond line");
    EXPECT_EQ(back.frame_count(), 7u);

    // Every cut of the file, a byte changed in each line, and foreign text are refused with a reason.
    for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {  // only the last line break may go
        auto damaged = read_replay(text.substr(0, cut));
        EXPECT_TRUE(std::holds_alternative<std::string>(damaged)) << "cut at " << cut;
    }
    for (const char* bad : {"", "\x7f" "ELF\x02\x01", "knockabout replay 2\n", "knockabout replay 1\nend\n"})
        EXPECT_TRUE(std::holds_alternative<std::string>(read_replay(bad)));
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"frames 7", "frames 8"}, {"frames 7", "frames 6"}, {" 12 -3 2", " 32768 -3 2"},
             {" 12 -3 2", " 12 -3 4"}, {"time 1.", "time nan 1."}, {"end\n", "end\nmore\n"},
             {"scene 11 Map11", "scene eleven Map11"}, {"int Round 2", "int Round two"}, {"int Round", "colour Round"},
             {"check 60", "check 0"}, {"check 60 abcdef", "check 60 xyz"}, {"touch 3 moved", "touch 1 moved"},
             {"touch 3 moved", "touch 3 slid"}, {"screen 1280 720", "screen 0 720"}, {"moved 0", "moved 99"}}) {
        std::string damaged = text;
        const auto at = damaged.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        damaged.replace(at, from.size(), to);
        EXPECT_TRUE(std::holds_alternative<std::string>(read_replay(damaged))) << to;
    }
}

TEST(Replay, OnlyTheNewestTenRecordingsAreKept) {
    ka::test::TempDir dir;
    std::ofstream(dir.path / "profile.db") << "the store stays";
    ReplayFile r;
    r.scene_index = 2;
    r.scene_name = "Map2";
    r.random = ka::Random(1).state();
    std::filesystem::path last;
    for (int race = 1; race <= 12; ++race) {
        r.content_hash = static_cast<std::uint64_t>(race);
        r.add_frame({kFrame, 1, 0, 0, false, false});
        last = save_replay(r, dir.path).value();
    }
    const auto kept = saved_replays(dir.path);
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front().filename(), "race-000003.replay");
    EXPECT_EQ(kept.back(), last);
    EXPECT_EQ(std::get<ReplayFile>(load_replay(last)).content_hash, 12u);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "profile.db"));
    EXPECT_FALSE(save_replay(r, dir.path / "profile.db" / "inside").has_value());  // not a folder: a log line
}
