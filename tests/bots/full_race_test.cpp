// A whole battle round on the first map, decided by the bots: the quota fills, the places and the
// roster keys are in the profile, and the lobby opens five seconds later.
#include <gtest/gtest.h>

#include "game/race/CanvasGamePlayManager.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

using FullRace = GameFixture;

TEST_F(FullRace, BattleRoundZeroIsDecidedByTheFieldAndWritesTheResults) {
    seed = 19;
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::GamePlay, 1);
    profile.set(keys::Round, 0);
    profile.set(keys::MapChange, 2);
    launch(kNoon, ka::DependencyStatus::Available, "2");
    auto* ref = CanvasGamePlayManager::Instance;
    ASSERT_NE(ref, nullptr);
    // the player stands at the start; 31 bots race for the 16 places
    for (int s = 0; s < 170 && !ref->BoxStop->active_self(); ++s) frames(60);
    ASSERT_TRUE(ref->BoxStop->active_self()) << "the round was not decided";
    EXPECT_GE(ref->CountFinish, 16);  // finishes after the quota are still counted
    EXPECT_TRUE(ref->popupeliminated->active_self());  // the player did not finish

    const int player = profile.get(keys::IndexPlayer);
    int qualified = 0;
    for (int s = 0; s < 32; ++s) {
        EXPECT_TRUE(store.has("IndexHuman_" + std::to_string(s))) << s;
        EXPECT_FALSE(profile.get(keys::IndexHumanName(s)).empty()) << s;
        qualified += profile.get(keys::IndexHumanFinish(s));
    }
    EXPECT_EQ(qualified, 16);
    EXPECT_EQ(profile.get(keys::IndexHumanFinish(player)), 0);
    EXPECT_EQ(profile.get(keys::Win), 0);
    EXPECT_EQ(profile.get(keys::IndexFinishSelectMode), 3);
    for (int k = 0; k < 3; ++k) {
        const int slot = profile.get(keys::Champion(k));
        EXPECT_NE(slot, player);
        EXPECT_EQ(profile.get(keys::IndexHumanFinish(slot)), 1);
    }
    game->run_seconds(5.1, kFrame);
    EXPECT_EQ(scene(), "Floating");
}
