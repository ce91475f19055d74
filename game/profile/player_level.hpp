// The player's level: the experience table check that raises the level by one and pays the reward
// for the level left (gems, or one of the four reward characters). The lobby and the menu share it.
#pragma once
#include <vector>

#include "game/profile/profile.hpp"

namespace knockabout {

// What leaving a level pays.
struct LevelReward {
    int gems = 0;
    int character = -1;  // character index given, or -1
    int showcase = -1;   // its place in the reward order (0 to 3, the lobby's showcases), or -1
    bool any() const { return gems > 0 || character >= 0; }
};

// The reward table: levels 1 to 20 pay, every other level pays nothing.
LevelReward level_reward(int level_left);

// Pays the reward for leaving a level into the profile (Human_<n> = 1, Gem += gems) and returns it.
LevelReward GetReward(Profile& p, int index);

struct LevelCheck {
    bool levelled_up = false;
    int level_left = 0;  // the level before the check
    int level = 1;       // LevelPlayer after the check
    LevelReward reward;
    // The outcome as the lucky spin reads it: -1 no reward, 0 to 3 the reward character's place, else the gems.
    int gemreward() const;
};

// One check: when Exp has reached listUplevel[LevelPlayer], pays that level's reward, raises the level
// by one and sets Exp to 0 (experience above the threshold is not carried). At most one level per check.
// A level with no threshold in the table (a foreign profile value) gains nothing and is logged.
LevelCheck checkLevelPlayer(Profile& p, const std::vector<int>& listUplevel);

}  // namespace knockabout
