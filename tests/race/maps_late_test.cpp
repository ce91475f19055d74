// The late race maps, one seeded select-mode round each, decided by the bots: the three places fill, the
// roster keys of every slot are in the profile and the lobby opens five seconds later.
#include <gtest/gtest.h>

#include <set>

#include "game/race/CanvasGamePlayManager.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
struct LateMap {
    int index;
    std::uint64_t seed;
};
void PrintTo(const LateMap& map, std::ostream* os) { *os << "map " << map.index << ", seed " << map.seed; }

class LateMaps : public GameFixture, public testing::WithParamInterface<LateMap> {};
}  // namespace

TEST_P(LateMaps, ASelectRoundIsDecidedByTheFieldAndWritesTheRoster) {
    const LateMap map = GetParam();
    seed = map.seed;
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::GamePlay, 0);
    profile.set(keys::MapChange, map.index);
    launch(kNoon, ka::DependencyStatus::Available, std::to_string(map.index));
    EXPECT_EQ(scene(), "Map" + std::to_string(map.index));
    auto* ref = CanvasGamePlayManager::Instance;
    ASSERT_NE(ref, nullptr);
    // the camera's flight and the start gate take 7 s; the player stands at the start
    for (int s = 0; s < 7 + 120 && !ref->BoxStop->active_self(); ++s) frames(60);
    ASSERT_TRUE(ref->BoxStop->active_self()) << "the round was not decided in 120 s";

    const int player = profile.get(keys::IndexPlayer);
    int qualified = 0;
    for (int s = 0; s < 32; ++s) {
        EXPECT_TRUE(store.has("IndexHuman_" + std::to_string(s))) << s;
        EXPECT_TRUE(store.has("IndexHumanflag_" + std::to_string(s))) << s;
        EXPECT_FALSE(profile.get(keys::IndexHumanName(s)).empty()) << s;
        qualified += profile.get(keys::IndexHumanFinish(s));
    }
    EXPECT_EQ(qualified, 3);
    EXPECT_EQ(profile.get(keys::IndexHumanFinish(player)), 0);
    EXPECT_EQ(profile.get(keys::IndexFinishSelectMode), 3);
    EXPECT_EQ(profile.get(keys::Win), 0);
    std::set<int> podium;
    for (int k = 0; k < 3; ++k) {
        const int slot = profile.get(keys::Champion(k));
        podium.insert(slot);
        EXPECT_NE(slot, player);
        EXPECT_EQ(profile.get(keys::IndexHumanFinish(slot)), 1) << slot;
    }
    EXPECT_EQ(podium.size(), 3u);
    game->run_seconds(5.1, kFrame);
    EXPECT_EQ(scene(), "Floating");
}

INSTANTIATE_TEST_SUITE_P(RailYardSwitchbackPassCastleFinale, LateMaps,
                         testing::Values(LateMap{8, 7}, LateMap{9, 11}, LateMap{10, 13}),
                         [](const testing::TestParamInfo<LateMap>& info) {
                             return "Map" + std::to_string(info.param.index);
                         });
