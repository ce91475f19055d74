// The level table and the level check.
#include "game/profile/player_level.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace knockabout {

namespace {
// The reward characters in showcase order, and the levels that give them.
constexpr int kRewardCharacters[] = {1, 3, 5, 6};
constexpr int kCharacterLevels[] = {5, 10, 15, 20};
}  // namespace

LevelReward level_reward(int level_left) {
    LevelReward r;
    if (level_left < 1 || level_left > 20) return r;
    for (int k = 0; k < 4; ++k)
        if (level_left == kCharacterLevels[k]) {
            r.character = kRewardCharacters[k];
            r.showcase = k;
            return r;
        }
    // Four gem levels between character levels, paying 5 more every two levels and 10 more after each character.
    const int block = (level_left - 1) / 5;         // 0 for 1-4, 1 for 6-9, ...
    const int pair = ((level_left - 1) % 5) / 2;    // 0 for the first two of a block, 1 for the next two
    r.gems = 10 + 10 * block + 5 * pair;
    return r;
}

LevelReward GetReward(Profile& p, int index) {
    const LevelReward r = level_reward(index);
    if (r.character >= 0) p.set(keys::Human(r.character), 1);
    if (r.gems > 0) p.add(keys::Gem, r.gems);
    return r;
}

int LevelCheck::gemreward() const {
    if (!levelled_up || !reward.any()) return -1;
    return reward.character >= 0 ? reward.showcase : reward.gems;
}

LevelCheck checkLevelPlayer(Profile& p, const std::vector<int>& listUplevel) {
    LevelCheck c;
    const int level = p.get(keys::LevelPlayer);
    c.level_left = c.level = level;
    if (level < 1 || static_cast<std::size_t>(level) >= listUplevel.size()) {
        ka::log::error("the experience table has no threshold for level " + std::to_string(level) +
                       "; the level stays as it is");
        return c;
    }
    if (p.get(keys::Exp) < listUplevel[static_cast<std::size_t>(level)]) return c;
    c.reward = GetReward(p, level);
    c.levelled_up = true;
    c.level = level + 1;
    p.set(keys::LevelPlayer, c.level);
    p.set(keys::Exp, 0);
    return c;
}

}  // namespace knockabout
