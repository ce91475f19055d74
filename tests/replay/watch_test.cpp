// Watching the last race from the lobby's results: taps open it, switch and pick the racer the free
// camera follows, and close it; the replay ends with the race's places, and the lobby and the player's
// profile are as they were left. Without a recording, or with one the game no longer matches, the
// button is off and says why; a replay that goes another way stops and hands back cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/replay_theatre.hpp"
#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/profile/profile.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/replay/ReplayRecorder.hpp"
#include "game/replay/ReplayViewer.hpp"
#include "store/temp_dir.hpp"

using namespace knockabout;

namespace {

constexpr float kFrame = 1.f / 60.f;
const std::string kWatch = "Canvas/UIselect_mode/WatchReplay";
const std::string kViewer = "ReplayViewer/ReplayCanvas/";

using Values = std::map<std::string, std::string>;

Values values_of(const std::vector<ka::StoredValue>& entries) {
    Values out;
    for (const auto& e : entries)
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) out[e.key] = v;
            else out[e.key] = std::to_string(v);
        }, e.value);
    return out;
}

// The finish order a race wrote: Champion_0, Champion_1, ...
std::vector<std::string> places(const Values& v) {
    std::vector<std::string> out;
    for (int k = 0; v.count("Champion_" + std::to_string(k)); ++k) out.push_back(v.at("Champion_" + std::to_string(k)));
    return out;
}

class WatchReplay : public testing::Test {
protected:
    ka::test::TempDir dir;
    std::unique_ptr<Runtime> game;
    std::unique_ptr<ReplayTheatre> theatre;

    void SetUp() override {
        ka::log::set_quiet(true);
        RuntimeConfig config;
        config.content_dir = KNOCKABOUT_CONTENT_DIR;
        config.seed = 5;
        config.web = std::make_unique<ka::OfflineWebClient>();
        config.clock = std::make_unique<ka::SetClock>(ka::LocalDateTime{2026, 12, 23, 12, 0, 0});
        game = std::make_unique<Runtime>(std::move(config));
        theatre = std::make_unique<ReplayTheatre>(*game, ReplayTheatre::Setup{KNOCKABOUT_CONTENT_DIR, dir.path, nullptr, false});
    }
    void TearDown() override {
        theatre.reset();
        game->quit();
    }

    // A select race on map 2 driven by the autopilot, recorded, until its results are up.
    void race_to_results() {
        ReplayRecorder::install(game->world(), dir.path);
        game->scenes().on_loaded([this](const ka::SceneEntry&, const ka::LoadReport&) {
            if (auto* route = game->world().find_component<AutopilotRoute>()) route->engage();
        });
        Profile p(game->store());
        p.set(keys::GamePlay, 0);
        p.set(keys::MapChange, 2);
        // A camera drag in the race: the player steers by the camera, so its replay must turn it alike.
        play("14 touch_begin 0 1000 500\n14.4 touch_move 0 700 520\n15 touch_end 0\n");
        ASSERT_TRUE(game->open("2"));
        ASSERT_TRUE(run_until([&] { return button() && button()->object().active_in_hierarchy(); }, 120));
        theatre->step(kFrame);  // the lobby's first frame pays out
        ASSERT_EQ(std::get<ReplayFile>(load_replay(saved_replays(dir.path).back())).touches.size(), 3u);
    }
    void open_results_without_race() {
        Profile p(game->store());
        p.set(keys::GamePlay, 0);
        p.set(keys::MapChange, 2);
        ASSERT_TRUE(game->open("Floating"));
        ASSERT_TRUE(run_until([&] { return button() && button()->object().active_in_hierarchy(); }, 5));
    }

    void play(const std::string& script) {
        game->world().require<ka::InputSystem>().play_script(ka::InputScript::parse(script, "watch.txt"));
    }
    template <class F>
    bool run_until(F&& condition, double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) + 1; ++f) {
            if (condition()) return true;
            theatre->step(kFrame);
        }
        return condition();
    }
    ka::Button* button() {
        ka::Object* o = game->world().find(kWatch);
        return o ? o->get<ka::Button>() : nullptr;
    }
    std::string caption() { return game->world().find(kWatch + "/Caption")->get<ka::Text>()->text; }
    int failures() { return game->world().require<ka::InputSystem>().script_failures(); }
    ReplayViewer* viewer() { return theatre->viewer(); }
    int followed_slot() {
        ka::Object* f = viewer() ? viewer()->followed() : nullptr;
        if (!f) return -1;
        const auto all = viewer()->racers();
        return static_cast<int>(std::find(all.begin(), all.end(), f) - all.begin());
    }

    // Taps the screen where a racer other than the followed one is drawn alone, as a finger on the window
    // would; the racer tapped, or nullptr when none is in the clear this frame.
    ka::Object* tap_another_racer() {
        ka::World& w = theatre->showing().world();
        const ka::Screen& screen = w.require<ka::Screen>();
        const auto all = viewer()->racers();
        std::vector<std::pair<ka::Object*, ka::vec2>> drawn;
        for (ka::Object* r : all) {
            const ka::vec3 at = viewer()->ViewCamera->world_to_screen(r->transform.position() + ka::vec3(0, 1, 0), screen);
            if (at.z > 0 && r->active_in_hierarchy()) drawn.emplace_back(r, ka::vec2(at));
        }
        for (const auto& [r, at] : drawn) {
            // Clear of the viewer's bars at the top and bottom, and of every other racer.
            if (r == viewer()->followed() || at.x < 100 || at.x > 1820 || at.y < 300 || at.y > 820) continue;
            bool alone = true;
            for (const auto& [other, other_at] : drawn) alone &= other == r || glm::length(other_at - at) > 250;
            if (!alone) continue;
            // A finger lands a little off and slides on: a drag the race camera would turn by, were it let through.
            auto& input = w.require<ka::InputSystem>();
            input.touch_begin(7, at - ka::vec2(24, 0));
            theatre->step(kFrame);
            input.touch_move(7, at);
            theatre->step(kFrame);
            input.touch_end(7);
            theatre->step(kFrame);
            return r;
        }
        return nullptr;
    }
};

TEST_F(WatchReplay, TheResultsPlayTheLastRaceWithAFreeCameraAndComeBackAsTheyWere) {
    race_to_results();
    const Values before = values_of(game->store().entries());
    ASSERT_FALSE(places(before).empty()) << "the race was not decided";
    const auto lobby_frame = game->world().time().frame;
    const auto lobby_sounds = game->audio().journal().size();
    ASSERT_TRUE(button()->interactable) << caption();

    play("0 tap " + kWatch + "\n4 tap " + kViewer + "Controls/Next\n5 tap " + kViewer + "Controls/Next\n6 tap " +
         kViewer + "Controls/Previous\n");
    ASSERT_TRUE(run_until([&] { return theatre->watching(); }, 1));
    EXPECT_EQ(theatre->showing().scenes().active().name, "Map2");
    // The viewer starts on the player, and each tap moves it one racer along the roster.
    ASSERT_TRUE(run_until([&] { return followed_slot() >= 0; }, 1));
    ka::Object* player = theatre->showing().world().find_with_tag("Player");
    EXPECT_EQ(viewer()->followed(), player);
    const int n = static_cast<int>(viewer()->racers().size());
    const int start = followed_slot();
    std::vector<int> seen{start};
    for (int f = 0; f < 7 * 60; ++f) {
        theatre->step(kFrame);
        if (followed_slot() != seen.back()) seen.push_back(followed_slot());
    }
    EXPECT_EQ(seen, (std::vector<int>{start, (start + 1) % n, (start + 2) % n, (start + 1) % n}));
    EXPECT_EQ(viewer()->RacerName->text, ReplayViewer::racer_name(*viewer()->followed()));
    // The free camera is its own: the race camera still looks at the player, the viewer's at its racer.
    const ka::vec3 eye = viewer()->ViewCamera->transform().position();
    EXPECT_LT(glm::length(eye - (viewer()->followed()->transform.position() + ReplayViewer::kBehind)), 3.f);

    // A tap on a racer in the picture follows that racer.
    ka::Object* tapped = nullptr;
    for (int tries = 0; !tapped && tries < 20 * 60; ++tries) {
        tapped = tap_another_racer();
        if (!tapped) theatre->step(kFrame);
    }
    ASSERT_NE(tapped, nullptr) << "no racer came into the clear";
    EXPECT_EQ(viewer()->followed(), tapped);

    // All that looking around fed nothing into the race: it ends as recorded, with the same places.
    ASSERT_TRUE(run_until([&] { return !theatre->watching(); }, 120));
    ASSERT_TRUE(theatre->last_watched().has_value());
    EXPECT_TRUE(theatre->last_watched()->finished);
    EXPECT_FALSE(theatre->last_watched()->diverged);
    EXPECT_EQ(places(values_of(theatre->last_watched()->profile)), places(before));
    EXPECT_EQ(failures(), 0);

    // Back on the results screen exactly as it was left: no further on than the tap, every stored value the same.
    EXPECT_LE(game->world().time().frame, lobby_frame + 3);
    EXPECT_EQ(game->scenes().active().name, "Floating");
    EXPECT_TRUE(game->world().find("Canvas/UIselect_mode")->active_in_hierarchy());
    EXPECT_EQ(values_of(game->store().entries()), before);
    // The race's sounds were the replay's own (the click of the watch button is the lobby's).
    EXPECT_EQ(game->audio().journal().size(), lobby_sounds + 1);

    // Closed half-way, it comes back the same.
    play("0 tap " + kWatch + "\n3 tap " + kViewer + "Close\n");
    ASSERT_TRUE(run_until([&] { return theatre->watching(); }, 1));
    ASSERT_TRUE(run_until([&] { return !theatre->watching(); }, 5));
    EXPECT_FALSE(theatre->last_watched()->finished);
    EXPECT_EQ(values_of(game->store().entries()), before);
    EXPECT_TRUE(button()->interactable);
    EXPECT_EQ(failures(), 0);
}

TEST_F(WatchReplay, AReplayThatGoesAnotherWayStopsAndHandsBack) {
    race_to_results();
    const Values before = values_of(game->store().entries());
    // The recording with the player steering the other way for five seconds once the gate is open.
    const auto newest = saved_replays(dir.path).back();
    ReplayFile altered = std::get<ReplayFile>(load_replay(newest));
    std::uint64_t frame = 0;
    for (auto& run : altered.runs) {
        if (frame >= 600 && frame < 900) run.frame.x = static_cast<std::int16_t>(-run.frame.x);
        frame += run.count;
    }
    std::ofstream(newest) << write_replay(altered);

    play("0 tap " + kWatch + "\n");
    ASSERT_TRUE(run_until([&] { return theatre->watching(); }, 1));
    ASSERT_TRUE(run_until([&] { return !theatre->watching(); }, 120));
    EXPECT_TRUE(theatre->last_watched()->diverged);
    EXPECT_FALSE(theatre->last_watched()->finished);
    EXPECT_EQ(game->scenes().active().name, "Floating");
    EXPECT_EQ(values_of(game->store().entries()), before);
}

TEST_F(WatchReplay, WithoutAPlayableRecordingTheButtonIsOffAndSaysWhy) {
    ReplayFile changed;
    changed.scene_index = 2;
    changed.scene_name = "Map2";
    changed.content_hash = content_hash(game->content(), "map02.json") ^ 1;
    changed.random = ka::Random(3).state();
    changed.add_frame({kFrame, 1, 0, 0, false, false});
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"none recorded", [] {}, "No race recorded yet"},
        {"changed content", [&] { save_replay(changed, dir.path); }, "The game has changed since the last race"},
        {"a damaged file", [&] { std::ofstream(dir.path / "race-000009.replay") << "knockabout replay 1\nscene"; },
         "The last race's recording cannot be read"},
    };
    for (const Case& c : cases) {
        c.prepare();
        open_results_without_race();
        EXPECT_FALSE(button()->interactable) << c.what;
        EXPECT_EQ(caption(), c.caption) << c.what;
        const int failed = failures();
        play("0 tap " + kWatch + "\n");
        for (int f = 0; f < 3; ++f) theatre->step(kFrame);
        EXPECT_FALSE(theatre->watching()) << c.what;
        EXPECT_EQ(failures() - failed, 1) << c.what << ": the tap finds the button off";
    }
}

}  // namespace
