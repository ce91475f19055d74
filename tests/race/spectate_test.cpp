// Watching the round once the player is done: the bar comes up only then, its buttons (tapped through
// the input a window uses) switch the racer followed and cycle the speed, a fast-forwarded round ends
// with the same places and qualifiers as one watched at normal speed, and nothing after it runs fast.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input_system.hpp"
#include "engine/physics/body.hpp"
#include "engine/ui/text.hpp"
#include "game/bots/AI.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"
#include "game/race/RouteProgress.hpp"
#include "game/race/Spectator.hpp"
#include "game/replay/ReplayPlayer.hpp"
#include "game/replay/ReplayRecorder.hpp"
#include "store/temp_dir.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

constexpr const char* kSpeedButton = "RaceCanvas/Spectate/Bar/Speed";
constexpr const char* kNextButton = "RaceCanvas/Spectate/Bar/Next";

struct Outcome {
    std::vector<int> places;
    std::set<int> qualified;
    long steps_watching = 0;  // shown frames from the bar coming up to the lobby
};

class Spectate : public GameFixture {
protected:
    // A battle's first round on the map, the player on the autopilot: it finishes early and the round goes on.
    // Records the round when given a folder.
    void open_round(int map, int round = 0, const std::filesystem::path* record_to = nullptr) {
        seed = 7;
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::GamePlay, 1);
        profile.set(keys::Round, round);
        profile.set(keys::Map, map);
        profile.set(keys::MapChange, map);
        launch(kNoon, ka::DependencyStatus::Available, "");
        if (record_to) ReplayRecorder::install(game->world(), *record_to);
        game->scenes().on_loaded([this](const ka::SceneEntry&, const ka::LoadReport&) {
            if (auto* route = game->world().find_component<AutopilotRoute>()) route->engage();
        });
        ASSERT_TRUE(game->open(std::to_string(map)));
        frames(1);
        spectator = game->world().find_component<Spectator>();
        ASSERT_TRUE(spectator);
        player = game->world().find_component<PlayerController>();
    }
    ka::Object* find(const char* path) { return game->world().find(path); }
    bool up(const char* path) { return find(path)->active_self(); }
    bool bar_up() { return up("RaceCanvas/Spectate/Bar"); }
    std::string shown(const char* path) { return find(path)->get<ka::Text>()->text; }
    bool player_done() { return player->Finish || !player->object().active_in_hierarchy(); }
    // Steps until the bar comes up; the bar must not show before the player is done.
    void run_until_watching() {
        for (int i = 0; i < 150 * 60 && !spectator->spectating(); ++i) {
            frames(1);
            ASSERT_EQ(spectator, game->world().find_component<Spectator>()) << "the round ended unwatched";
            ASSERT_TRUE(player_done() || !bar_up()) << "the bar is up while the player still races";
        }
        ASSERT_TRUE(spectator->spectating()) << "the player never got to watch";
        ASSERT_TRUE(bar_up());
    }
    void tap(const char* path) {
        auto& input = game->world().require<ka::InputSystem>();
        const int failures = input.script_failures();
        input.play_script(ka::InputScript::parse(std::string("0 tap ") + path + "\n", "test"));
        for (int i = 0; i < 10 && input.script_playing(); ++i) frames(1);
        frames(1);
        ASSERT_EQ(input.script_failures(), failures) << "the tap on " << path << " missed";
    }
    Outcome finish_round() {
        Outcome o;
        for (; o.steps_watching < 150 * 60 && scene() != "Floating"; ++o.steps_watching) frames(1);
        for (int k = 0; store.has(keys::Champion(k).name); ++k) o.places.push_back(store.get_int(keys::Champion(k).name));
        for (int s = 0; s < 32; ++s)
            if (store.get_int(keys::IndexHumanFinish(s).name) == 1) o.qualified.insert(s);
        return o;
    }
    Outcome play(int map, int fast_forward_taps, const std::filesystem::path* record_to = nullptr) {
        store = ka::MemoryStore();
        open_round(map, 0, record_to);
        run_until_watching();
        for (int i = 0; i < fast_forward_taps; ++i) tap(kSpeedButton);
        EXPECT_EQ(game->world().fast_forward(), fast_forward_taps == 2 ? 4 : 1);
        Outcome o = finish_round();
        EXPECT_EQ(scene(), "Floating");
        EXPECT_EQ(game->world().fast_forward(), 1) << "the lobby runs fast";
        EXPECT_EQ(game->world().time().scale, 1);
        return o;
    }

    Spectator* spectator = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace

TEST_F(Spectate, AFastForwardedRoundEndsWithTheSamePlacesAndQualifiers) {
    // On these rounds a 4x time scale would change who qualifies.
    for (int map : {3, 5}) {
        const Outcome normal = play(map, 0);
        const Outcome fast = play(map, 2);
        ASSERT_EQ(normal.places.size(), 3u) << "map " << map;
        EXPECT_EQ(fast.places, normal.places) << "map " << map;
        EXPECT_EQ(fast.qualified, normal.qualified) << "map " << map;
        EXPECT_EQ(normal.qualified.size(), 16u) << "map " << map;
        EXPECT_LT(fast.steps_watching * 2, normal.steps_watching) << "map " << map << ": it did not go faster";
    }
}

TEST_F(Spectate, AFastForwardedRoundReplaysToTheSamePlaces) {
    ka::test::TempDir dir;
    const Outcome fast = play(3, 2, &dir.path);
    game->world().system<ReplayRecorder>()->finish();
    const auto saved = saved_replays(dir.path);
    ASSERT_FALSE(saved.empty());
    auto loaded = load_replay(saved.back());
    ASSERT_TRUE(std::holds_alternative<ReplayFile>(loaded)) << std::get<std::string>(loaded);

    store = ka::MemoryStore();
    seed = 99;  // the replay brings its own random state
    launch(kNoon, ka::DependencyStatus::Available, "");
    ReplayPlayer replay(std::move(std::get<ReplayFile>(loaded)));
    ASSERT_TRUE(replay.start(game->world()));
    while (!replay.done()) game->step(replay.next_frame_seconds());
    EXPECT_FALSE(replay.diverged());
    std::vector<int> places;
    for (int k = 0; store.has(keys::Champion(k).name); ++k) places.push_back(store.get_int(keys::Champion(k).name));
    EXPECT_EQ(places, fast.places);
}

TEST_F(Spectate, TheBarFollowsTheLeaderSwitchesRacerAndCyclesTheSpeed) {
    open_round(2);
    run_until_watching();
    ka::Object* leader = spectator->followed();
    ASSERT_TRUE(leader);
    EXPECT_FALSE(leader->get<AI>()->Finish);
    EXPECT_EQ(CameraController::Instance->Target, leader);
    EXPECT_EQ(shown("RaceCanvas/Spectate/Bar/TxtName"), leader->get<AI>()->Name->text);
    EXPECT_FALSE(up("RaceCanvas/popupEndGame")) << "the end-game screen hides the race being watched";
    EXPECT_FALSE(up("RaceCanvas/Joystick"));

    tap(kNextButton);
    ka::Object* next = spectator->followed();
    ASSERT_TRUE(next);
    EXPECT_NE(next, leader);
    EXPECT_EQ(CameraController::Instance->Target, next);
    EXPECT_EQ(shown("RaceCanvas/Spectate/Bar/TxtName"), next->get<AI>()->Name->text);

    for (const auto& [speed, label] : std::vector<std::pair<int, std::string>>{{2, "2x"}, {4, "4x"}, {1, "1x"}}) {
        tap(kSpeedButton);
        EXPECT_EQ(game->world().fast_forward(), speed);
        EXPECT_EQ(shown("RaceCanvas/Spectate/Bar/Speed/TxtSpeed"), label);
    }

    // A pause, the app's or the pause button's, drops back to normal speed.
    tap(kSpeedButton);
    game->pause(true);
    EXPECT_EQ(game->world().fast_forward(), 1);
    EXPECT_EQ(shown("RaceCanvas/Spectate/Bar/Speed/TxtSpeed"), "1x");
    game->pause(false);
    tap(kSpeedButton);
    tap("RaceCanvas/Pause");
    EXPECT_EQ(game->world().time().scale, 0);
    EXPECT_EQ(game->world().fast_forward(), 1);
    EXPECT_EQ(shown("RaceCanvas/Spectate/Bar/Speed/TxtSpeed"), "1x");
    tap("RaceCanvas/PausePanel/Play");

    // When the result is out the bar goes, the view is the player's again and the result shows over the
    // end-game screen.
    // On the way the racer followed is always one still running: finished ones are left for the next.
    tap(kSpeedButton);
    std::set<ka::Object*> followed{next};
    while (!CanvasGamePlayManager::Instance->RoundDecided()) {
        frames(1);
        if (!spectator->spectating()) break;  // the result came out in that step
        const ka::Object* now = spectator->followed();
        ASSERT_TRUE(now->active_in_hierarchy() && !now->get<AI>()->Finish) << "still following a racer that is done";
        followed.insert(spectator->followed());
    }
    EXPECT_GT(followed.size(), 2u) << "the view never moved on";
    frames(1);
    EXPECT_FALSE(bar_up());
    EXPECT_EQ(game->world().fast_forward(), 1);
    EXPECT_EQ(CameraController::Instance->Target, &player->object());
    EXPECT_TRUE(up("RaceCanvas/popupEndGame"));
    EXPECT_TRUE(up("RaceCanvas/Joystick"));
    EXPECT_TRUE(up("RaceCanvas/popupQualified"));
}

TEST_F(Spectate, TheGiftAndSpinCountdownsKeepThePlayersTimeWhileFastForwarded) {
    profile.set(keys::TimeGiftOnLine, 900.f);
    profile.set(keys::TimeSpinOnLine, 900.f);
    open_round(2);
    run_until_watching();
    tap(kSpeedButton);
    tap(kSpeedButton);
    ASSERT_EQ(game->world().fast_forward(), 4);
    const auto* canvas = CanvasGamePlayManager::Instance;
    const float gift = canvas->timeToDisplay, spin = canvas->timeToSpin;
    ASSERT_GT(gift, 800);
    frames(60);  // a second of the player's time, four of the race's
    EXPECT_NEAR(gift - canvas->timeToDisplay, 1.f, 0.01f);
    EXPECT_NEAR(spin - canvas->timeToSpin, 1.f, 0.01f);
}

TEST_F(Spectate, OnTheSurvivalMapAPlayerWhoFellWatchesTheHighestRacer) {
    open_round(11, 2);
    game->run_seconds(12, kFrame);
    player->Rig->move_to({0, -33, 0});  // into the pit
    run_until_watching();
    ka::Object* followed = spectator->followed();
    ASSERT_TRUE(followed);
    for (AI* bot : game->world().find_components<AI>())
        EXPECT_LE(bot->transform().position().y, followed->transform.position().y + 1e-4f);
    tap(kSpeedButton);
    EXPECT_EQ(game->world().fast_forward(), 2);
    finish_round();
    EXPECT_EQ(scene(), "Floating");
    EXPECT_EQ(game->world().fast_forward(), 1);
}

TEST(RouteProgress, MeasuresAlongTheRouteToItsNearestPoint) {
    // Out along z, across along x, then back over the first leg five metres up.
    const RouteProgress route({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 5, 10}, {0, 5, 10}, {0, 5, 0}});
    struct Case {
        ka::vec3 at;
        float progress;
    };
    for (const Case& c : {Case{{0, 0, 5}, 5}, Case{{0.5f, 0, 5}, 5}, Case{{5, 0, 11}, 15}, Case{{0, 0, -3}, 0},
                          Case{{0, 5.2f, 5}, 40}, Case{{0, 5, -4}, 45}, Case{{10, 2.5f, 10}, 22.5f}})
        EXPECT_NEAR(route.at(c.at), c.progress, 1e-4f) << c.at.x << " " << c.at.y << " " << c.at.z;
    EXPECT_EQ(RouteProgress({{1, 2, 3}}).at({5, 5, 5}), 0);
    EXPECT_NEAR(RouteProgress({{0, 0, 0}, {0, 0, 0}, {0, 0, 4}}).at({0, 0, 3}), 3, 1e-4f);
}
