// The level table and the level check the lobby and the menu share.
#include "game/profile/player_level.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/store/memory_store.hpp"

using namespace knockabout;

namespace {
// A table whose threshold for leaving level L is 100 x L (index 0 is never read).
std::vector<int> table(int levels = 30) {
    std::vector<int> t(static_cast<std::size_t>(levels) + 1, 0);
    for (int l = 1; l <= levels; ++l) t[static_cast<std::size_t>(l)] = 100 * l;
    return t;
}
}  // namespace

TEST(LevelTable, EveryLevelPaysItsReward) {
    struct Row {
        int level, gems, character, showcase;
    };
    const Row rows[] = {
        {1, 10, -1, -1},  {2, 10, -1, -1},  {3, 15, -1, -1},  {4, 15, -1, -1},  {5, 0, 1, 0},
        {6, 20, -1, -1},  {7, 20, -1, -1},  {8, 25, -1, -1},  {9, 25, -1, -1},  {10, 0, 3, 1},
        {11, 30, -1, -1}, {12, 30, -1, -1}, {13, 35, -1, -1}, {14, 35, -1, -1}, {15, 0, 5, 2},
        {16, 40, -1, -1}, {17, 40, -1, -1}, {18, 45, -1, -1}, {19, 45, -1, -1}, {20, 0, 6, 3},
        {21, 0, -1, -1},  {0, 0, -1, -1},   {-1, 0, -1, -1},  {99, 0, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("leaving level " + std::to_string(r.level));
        const LevelReward got = level_reward(r.level);
        EXPECT_EQ(got.gems, r.gems);
        EXPECT_EQ(got.character, r.character);
        EXPECT_EQ(got.showcase, r.showcase);
    }
}

TEST(LevelCheck, RaisesOneLevelPaysAndDiscardsTheSurplus) {
    struct Row {
        int level, exp;
        bool up;
        int gem_gain, gemreward;
        const char* owned;  // the character key the level gives, or nullptr
    };
    // Thresholds are 100 x level: level 2 needs 200.
    const Row rows[] = {
        {1, 99, false, 0, -1, nullptr},   // below the threshold
        {1, 100, true, 10, 10, nullptr},  // exactly at it
        {2, 250, true, 10, 10, nullptr},  // above it: the 50 over is not carried
        {4, 9999, true, 15, 15, nullptr}, // far above: still one level only
        {5, 500, true, 0, 0, "Human_1"},
        {10, 1000, true, 0, 1, "Human_3"},
        {15, 1500, true, 0, 2, "Human_5"},
        {20, 2000, true, 0, 3, "Human_6"},
        {19, 1900, true, 45, 45, nullptr},
        {21, 2100, true, 0, -1, nullptr},  // beyond the reward table: the level still goes up
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + " with " + std::to_string(r.exp) + " experience");
        ka::MemoryStore store;
        Profile p(store);
        p.set(keys::LevelPlayer, r.level);
        p.set(keys::Exp, r.exp);
        p.set(keys::Gem, 7);
        const LevelCheck c = checkLevelPlayer(p, table());
        EXPECT_EQ(c.levelled_up, r.up);
        EXPECT_EQ(p.get(keys::LevelPlayer), r.up ? r.level + 1 : r.level);
        EXPECT_EQ(c.level, p.get(keys::LevelPlayer));
        EXPECT_EQ(p.get(keys::Exp), r.up ? 0 : r.exp);
        EXPECT_EQ(p.get(keys::Gem), 7 + r.gem_gain);
        EXPECT_EQ(c.gemreward(), r.gemreward);
        for (const char* k : {"Human_1", "Human_3", "Human_5", "Human_6"}) {
            const bool given = r.owned && std::string(k) == r.owned;
            EXPECT_EQ(store.get_int(k, 0), given ? 1 : 0) << k;
        }
    }
}

TEST(LevelCheck, ANewProfileIsLevelOneAndEachCheckGainsAtMostOneLevel) {
    ka::MemoryStore store;
    Profile p(store);
    p.set(keys::Exp, 250);
    const std::vector<int> t = {0, 200, 200, 300};
    EXPECT_TRUE(checkLevelPlayer(p, t).levelled_up);  // level 1 by default, threshold 200
    EXPECT_EQ(p.get(keys::LevelPlayer), 2);
    EXPECT_EQ(p.get(keys::Gem), 10);
    EXPECT_FALSE(checkLevelPlayer(p, t).levelled_up);  // the surplus of 50 is gone
    p.add(keys::Exp, 200);
    EXPECT_TRUE(checkLevelPlayer(p, t).levelled_up);  // the next payout can raise it again
    EXPECT_EQ(p.get(keys::LevelPlayer), 3);
    EXPECT_EQ(p.get(keys::Gem), 20);
}

TEST(LevelCheck, ALevelOutsideTheTableStaysAndIsLogged) {
    for (int level : {0, -4, 31, 500}) {
        ka::MemoryStore store;
        Profile p(store);
        p.set(keys::LevelPlayer, level);
        p.set(keys::Exp, 100000);
        ka::LogCapture log;
        const LevelCheck c = checkLevelPlayer(p, table(30));
        EXPECT_FALSE(c.levelled_up) << level;
        EXPECT_EQ(p.get(keys::LevelPlayer), level);
        EXPECT_EQ(p.get(keys::Exp), 100000);
        EXPECT_EQ(log.lines().size(), 1u) << level;
    }
}
