// What each of the five quest rows shows, decided from the profile alone, and the claimed-flag keys of
// the nineteen stages. The menu's CheckQuest draws these views; QuestManager pays the claims.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/profile/profile.hpp"

namespace knockabout {

inline constexpr int kQuestRows = 5;
inline constexpr int kQuestStages = 19;

struct QuestRowView {
    enum class State { InProgress, Claimable, Done };
    State state = State::InProgress;
    std::optional<std::string> label;  // the payout shown; absent: the label keeps what it shows
    float bar = 0;
    std::string count;  // "<done>/<needed>"
};

// The row's view: 0 maps, 1 select-mode wins, 2 characters, 3 gems spent, 4 battle-mode wins.
QuestRowView quest_row(const Profile& p, int row);

// The claimed flag of stage k (0 to 18) and the stages of a row, in claim order.
const IntKey& quest_stage_flag(int k);
std::vector<int> quest_row_stages(int row);

}  // namespace knockabout
