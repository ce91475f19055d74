// Every race map in one seeded select-mode round each: the bots fill the podium, the roster keys and the
// places are in the profile, and the lobby opens five seconds after the round is decided.
#include <gtest/gtest.h>

#include <set>

#include "game/bots/AI.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/Gamemanager.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

// Plays one round per map with the player left standing, so the bots alone decide it. Each case
// fixes the map and the seed, launches straight into the map and steps the game a second at a time
// until BoxStop becomes active. Then the profile is checked as the lobby will find it, before five
// more seconds bring the lobby up.
struct MapRound {
    int index;
    std::uint64_t seed;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MapRound; a
// failure then reads "map 5, seed 7".
void PrintTo(const MapRound& m, std::ostream* os) { *os << "map " << m.index << ", seed " << m.seed; }

class RaceMaps : public GameFixture, public testing::WithParamInterface<MapRound> {};

}  // namespace

TEST_P(RaceMaps, ASelectRoundIsDecidedByTheBotsAndWritesTheRoster) {
    const MapRound m = GetParam();
    // Set before the launch so that the round is played with this case's seed.
    seed = m.seed;
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::GamePlay, 0);
    profile.set(keys::Round, 0);
    profile.set(keys::MapChange, m.index);
    launch(kNoon, ka::DependencyStatus::Available, std::to_string(m.index));
    EXPECT_EQ(scene(), "Map" + std::to_string(m.index));
    auto* ref = CanvasGamePlayManager::Instance;
    ASSERT_NE(ref, nullptr);
    ASSERT_NE(Gamemanager::Instance, nullptr);
    const int racers = static_cast<int>(Gamemanager::Instance->PosVps.size());
    EXPECT_EQ(racers, 32);
    // One of the 32 start spots is the player's, which leaves 31 bots.
    EXPECT_EQ(static_cast<int>(game->world().find_components<AI>().size()), racers - 1);

    // The player stands at the start: the bots race for the podium, within two minutes of the gate.
    for (int s = 0; s < 7 + 120 && !ref->BoxStop->active_self(); ++s) frames(60);
    // Stops the test here, since the results below mean nothing in an undecided round.
    ASSERT_TRUE(ref->BoxStop->active_self()) << "the round was not decided";
    // The loop looks only every 60 frames, so further bots may cross the line before it notices;
    // the flags in the profile must still add up to exactly three.
    EXPECT_GE(ref->CountFinish, 3);

    const int player = profile.get(keys::IndexPlayer);
    int qualified = 0;
    for (int s = 0; s < racers; ++s) {
        EXPECT_TRUE(store.has("IndexHuman_" + std::to_string(s))) << s;
        EXPECT_TRUE(store.has("IndexHumanflag_" + std::to_string(s))) << s;
        EXPECT_FALSE(profile.get(keys::IndexHumanName(s)).empty()) << s;
        // The flag is 0 or 1, so the sum counts the qualified slots.
        qualified += profile.get(keys::IndexHumanFinish(s));
    }
    EXPECT_EQ(qualified, 3);
    EXPECT_EQ(profile.get(keys::IndexHumanFinish(player)), 0);
    EXPECT_EQ(profile.get(keys::Win), 0);
    EXPECT_EQ(profile.get(keys::IndexFinishSelectMode), 3);
    std::set<int> podium;
    for (int k = 0; k < 3; ++k) {
        const int slot = profile.get(keys::Champion(k));
        podium.insert(slot);
        EXPECT_NE(slot, player);
        EXPECT_EQ(profile.get(keys::IndexHumanFinish(slot)), 1) << "place " << k;
    }
    // The set drops repeats: slots 4, 9 and 4 would leave two, so three entries mean three
    // different racers.
    EXPECT_EQ(podium.size(), 3u);
    // A tenth of a second more than the five-second wait, so rounding in the frame steps cannot
    // miss the change.
    game->run_seconds(5.1, kFrame);
    EXPECT_EQ(scene(), "Floating");
}

INSTANTIATE_TEST_SUITE_P(EveryMap, RaceMaps,
                         testing::Values(MapRound{5, 7}, MapRound{6, 7}, MapRound{7, 7}, MapRound{8, 7},
                                         MapRound{9, 11}, MapRound{10, 13}),
                         [](const testing::TestParamInfo<MapRound>& info) {
                             // The name holds only the index, and GoogleTest wants unique names: a
                             // second seed for the same map would need the seed in the name too.
                             return "Map" + std::to_string(info.param.index);
                         });
