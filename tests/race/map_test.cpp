// The first race map: the roster for every mode and round, and a race played through by the
// autopilot, which steers the player's joystick along the course.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.hpp"
#include "game/bots/AI.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/Gamemanager.hpp"
#include "game/race/PlayerController.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
class FirstMap : public GameFixture {
protected:
    void open_map(int game_play, int round) {
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::GamePlay, game_play);
        profile.set(keys::Round, round);
        profile.set(keys::MapChange, 2);
        launch(kNoon, ka::DependencyStatus::Available, "2");
    }
    PlayerController* player() {
        ka::Object* o = game->world().find_with_tag("Player");  // also while it rides a platform
        return o ? o->get<PlayerController>() : nullptr;
    }
    std::vector<AI*> bots() { return game->world().find_components<AI>(); }
    // Carried battle slots, as the lobby leaves them.
    void carry(int slots) {
        for (int s = 0; s < slots; ++s) {
            profile.set(keys::IndexHuman(s), s % 7);
            profile.set(keys::IndexHumanName(s), "Racer " + std::to_string(s));
            profile.set(keys::IndexHumanflag(s), "fr");
        }
    }
};
}  // namespace

TEST_F(FirstMap, SelectModeFillsEveryStartSpotWithDistinctBotNames) {
    open_map(0, 0);
    const int p = profile.get(keys::IndexPlayer);
    ASSERT_GE(p, 0);
    ASSERT_LT(p, 32);
    EXPECT_EQ(player()->IndexHuman, p);
    const auto all = bots();
    EXPECT_EQ(all.size(), 31u);
    std::set<std::string> names;
    std::set<int> slots;
    const auto& flags = Gamemanager::Instance->NameFlag;
    for (AI* bot : all) {
        const int s = bot->IndexHuman;
        slots.insert(s);
        names.insert(profile.get(keys::IndexHumanName(s)));
        EXPECT_EQ(bot->Name->text, profile.get(keys::IndexHumanName(s)));
        EXPECT_NE(std::find(flags.begin(), flags.end(), profile.get(keys::IndexHumanflag(s))), flags.end());
        EXPECT_TRUE(store.has("IndexHumanFinish_" + std::to_string(s)));
        EXPECT_EQ(profile.get(keys::IndexHumanFinish(s)), 0);
    }
    EXPECT_EQ(names.size(), 31u);
    EXPECT_EQ(slots.size(), 31u);
    EXPECT_EQ(slots.count(p), 0u);
    EXPECT_EQ(profile.get(keys::IndexHumanName(p)), "Player");
}

TEST_F(FirstMap, BattleRoundOneRebuildsTheCarriedSlotsAroundThePlayer) {
    carry(16);
    profile.set(keys::IndexPlayer, 5);
    open_map(1, 1);
    EXPECT_EQ(profile.get(keys::IndexPlayer), 5);
    EXPECT_EQ(player()->IndexHuman, 5);
    const auto spot = Gamemanager::Instance->PosVps[5]->transform.position();
    EXPECT_NEAR(glm::distance(player()->transform().position(), spot), 0, 0.05);
    const auto all = bots();
    ASSERT_EQ(all.size(), 15u);
    for (AI* bot : all) {
        const int s = bot->IndexHuman;
        EXPECT_LT(s, 16);
        EXPECT_NE(s, 5);
        EXPECT_EQ(bot->Name->text, "Racer " + std::to_string(s));  // no name drawn afresh
    }
    EXPECT_TRUE(Gamemanager::Instance->indexName.empty());
}

TEST_F(FirstMap, BattleFinalHasEightRacers) {
    carry(8);
    profile.set(keys::IndexPlayer, 2);
    open_map(1, 2);
    EXPECT_EQ(bots().size(), 7u);
}

TEST_F(FirstMap, ACarriedPlayerSlotOutsideTheFieldStartsThePlayerOnASpotOfIt) {
    // Another program's profile (or another copy of the game on the same one) may hold a round 0 slot in
    // the final, or no slot at all.
    for (const int foreign : {20, -1}) {
        carry(8);
        profile.set(keys::IndexPlayer, foreign);
        ka::LogCapture log;
        open_map(1, 2);
        const int slot = profile.get(keys::IndexPlayer);
        ASSERT_GE(slot, 0) << foreign;
        ASSERT_LT(slot, 8) << foreign;
        EXPECT_EQ(player()->IndexHuman, slot);
        const auto spot = Gamemanager::Instance->PosVps[slot]->transform.position();
        EXPECT_NEAR(glm::distance(player()->transform().position(), spot), 0, 0.05) << foreign;
        EXPECT_EQ(bots().size(), 7u);
        EXPECT_TRUE(log.contains("IndexPlayer " + std::to_string(foreign))) << foreign;
    }
}

TEST_F(FirstMap, TheStartGateOpensThreeSecondsAfterTheCameraAndClosesThreeLater) {
    open_map(0, 0);
    ka::Object* gate = Gamemanager::Instance->BoxStart;
    ASSERT_FALSE(gate->active_self());
    // the 3 s flight, then 1 s before the camera calls the gate, then 3 s
    game->run_seconds(6.9, kFrame);
    EXPECT_FALSE(gate->active_self());
    game->run_seconds(0.2, kFrame);
    EXPECT_TRUE(gate->active_self());
    game->run_seconds(3.0, kFrame);
    EXPECT_FALSE(gate->active_self());
    EXPECT_TRUE(player()->BoxStart);
}

TEST_F(FirstMap, TheAutopilotTakesThePlayerToTheFinishAndTheLobbyOpens) {
    // Battle round 0: sixteen places, so a bot field that races well still leaves the player one.
    open_map(1, 0);
    auto* route = game->world().find_component<AutopilotRoute>();
    ASSERT_NE(route, nullptr);
    route->engage();
    const int slot = profile.get(keys::IndexPlayer);
    for (int s = 0; s < 150 && player() && !player()->Finish; ++s) frames(60);
    ASSERT_NE(player(), nullptr) << "the round ended before the player finished";
    ASSERT_TRUE(player()->Finish);
    EXPECT_EQ(profile.get(keys::Win), 1);
    EXPECT_EQ(profile.get(keys::IndexHumanFinish(slot)), 1);
    for (int s = 0; s < 150 && scene() != "Floating"; ++s) frames(60);
    EXPECT_EQ(scene(), "Floating");
}
