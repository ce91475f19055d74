// What the race screen shows around the run on the first map: the 3-2-1-GO over the start gate's three
// seconds with its clip, the camera kept in front of the start pad's back wall, and the waiting panel
// of a player who finished before the quota filled.
#include <gtest/gtest.h>

#include "game/bots/AI.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/Gamemanager.hpp"
#include "game/race/PlayerController.hpp"
#include "game/race/StartCountdown.hpp"
#include "engine/ui/text.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
class RaceScreen : public GameFixture {
protected:
    void open_map(int game_play) {
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::GamePlay, game_play);
        profile.set(keys::Round, 0);
        profile.set(keys::MapChange, 2);
        launch(kNoon, ka::DependencyStatus::Available, "2");
    }
    ka::Object* find(const char* path) { return game->world().find(path); }
    StartCountdown& countdown() { return *find("RaceCanvas/Countdown")->get<StartCountdown>(); }
    bool heard(const std::string& clip) {
        for (const auto& p : game->audio().journal())
            if (p.clip == clip) return true;
        return false;
    }
};
}  // namespace

TEST_F(RaceScreen, TheCountdownRunsOverTheGatesThreeSecondsAndGoComesWithTheGate) {
    open_map(0);
    Gamemanager& gate = *Gamemanager::Instance;
    while (!gate.StartGateOpensAt() && game->world().time().time < 10) frames(1);
    ASSERT_TRUE(gate.StartGateOpensAt());
    const double opens = *gate.StartGateOpensAt();
    frames(1);
    EXPECT_TRUE(heard("sounds/countdown.wav"));
    EXPECT_EQ(countdown().shown(), "3");
    EXPECT_TRUE(find("RaceCanvas/Countdown/Label")->active_self());
    // When each change shows, in seconds from the count's start.
    std::vector<std::pair<double, std::string>> changes;
    std::string last = countdown().shown();
    bool go_with_gate = false;
    while (game->world().time().time < opens + 2) {
        frames(1);
        const std::string now = countdown().shown();
        if (now == "GO" && last != "GO") go_with_gate = gate.BoxStart->active_self();
        if (now != last) changes.emplace_back(game->world().time().time - (opens - 3), now);
        last = now;
    }
    ASSERT_EQ(changes.size(), 4u) << changes[0].second;
    EXPECT_EQ(changes[0].second, "2");
    EXPECT_NEAR(changes[0].first, 1, 0.05);
    EXPECT_EQ(changes[1].second, "1");
    EXPECT_NEAR(changes[1].first, 2, 0.05);
    EXPECT_EQ(changes[2].second, "GO");
    EXPECT_NEAR(changes[2].first, 3, 0.05);
    EXPECT_TRUE(go_with_gate) << "GO showed before the gate opened";
    EXPECT_EQ(changes[3].second, "");
    EXPECT_NEAR(changes[3].first, 4, 0.05);
    EXPECT_FALSE(find("RaceCanvas/Countdown/Label")->active_self());
}

TEST_F(RaceScreen, TheCameraStaysInFrontOfTheBackWallAndLetsOutAgainInTheOpen) {
    open_map(0);
    game->run_seconds(8, kFrame);
    ka::Object* player = find("Player");
    ka::Object* camera = game->world().find_with_tag("MainCamera");
    const float wall_front = -2.0f;  // the start pad's back wall faces the course here

    // Back row, right against the wall: the camera comes in and rides above it, looking ahead.
    player->get<PlayerController>()->transform().set_position(
        Gamemanager::Instance->PosVps[0]->transform.position());
    frames(2);
    EXPECT_GT(camera->transform.position().z, wall_front - 0.3f);
    EXPECT_GT(camera->transform.position().y, 1.5f);
    EXPECT_GT(camera->transform.forward().z, 0.5f) << "the camera no longer looks down the course";

    // Further up the pad there is nothing behind: the arm lets out to its full length.
    player->get<PlayerController>()->transform().set_position({0, 0.05f, 14});
    game->run_seconds(2, kFrame);
    const ka::vec3 local = camera->transform.local_position();
    EXPECT_NEAR(local.y, 3.8f, 1e-3f);
    EXPECT_NEAR(local.z, -5.9f, 1e-3f);
}

TEST_F(RaceScreen, APlayerWaitingForTheQuotaSeesTheCountUntilTheResultTakesOver) {
    open_map(1);  // battle round 0: 16 qualify
    frames(2);
    CanvasGamePlayManager& ref = *CanvasGamePlayManager::Instance;
    std::vector<int> bot_slots;
    for (AI* bot : game->world().find_components<AI>()) bot_slots.push_back(bot->IndexHuman);
    ASSERT_GE(bot_slots.size(), 15u);
    for (int i = 0; i < 4; ++i) ref.FinishLine(bot_slots[i]);
    ref.Win();
    frames(1);
    ka::Object* waiting = find("RaceCanvas/popupEndGame/Waiting");
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->active_in_hierarchy());
    EXPECT_EQ(find("RaceCanvas/popupEndGame/Waiting/Title")->get<ka::Text>()->text, "FINISHED!");
    EXPECT_EQ(find("RaceCanvas/popupEndGame/Waiting/TxtWaitingCount")->get<ka::Text>()->text,
              "5 of 16 places taken");
    ref.FinishLine(bot_slots[4]);
    frames(1);
    EXPECT_EQ(find("RaceCanvas/popupEndGame/Waiting/TxtWaitingCount")->get<ka::Text>()->text,
              "6 of 16 places taken");
    for (int i = 5; i < 15; ++i) ref.FinishLine(bot_slots[i]);
    frames(1);
    EXPECT_TRUE(find("RaceCanvas/popupQualified")->active_self());
    EXPECT_FALSE(waiting->active_self()) << "the waiting panel stayed over the result";
}
