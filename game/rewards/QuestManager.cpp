// The quest claims.
#include "game/rewards/QuestManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/rewards/CheckQuest.hpp"

namespace knockabout {

// Pays quest stages out of ListGemQuest, with one operation for each of the rows 0 to 4. Claim
// walks the row's stage indices in the order quest_row_stages gives them, marks the first whose
// flag is 0 and adds its gems, then refreshes the balance text and has Canvasmanager check the
// quests again.
void QuestManager::bind(ka::Binding& b) {
    b.required_field("canvasmanager", canvasmanager);
    b.field("ListGemQuest", ListGemQuest);
    b.required_field("txtGem", txtGem);
    b.operation("GetGemQuestUnlockMap", [this](const ka::OpArg&) { GetGemQuestUnlockMap(); });
    b.operation("GetGemQuestOnTopSelect", [this](const ka::OpArg&) { GetGemQuestOnTopSelect(); });
    b.operation("GetGemQuestUnlockHuman", [this](const ka::OpArg&) { GetGemQuestUnlockHuman(); });
    b.operation("GetGemQuestUsingGems", [this](const ka::OpArg&) { GetGemQuestUsingGems(); });
    b.operation("GetGemQuestOnTopBattle", [this](const ka::OpArg&) { GetGemQuestOnTopBattle(); });
}

void QuestManager::SetComplitedWuest(int index) {
    if (index < 0 || index >= kQuestStages) return;
    Profile::of(world()).set(quest_stage_flag(index), 1);
}

void QuestManager::Claim(int row) {
    play_click();
    Profile p = Profile::of(world());
    for (int k : quest_row_stages(row)) {
        if (p.get(quest_stage_flag(k)) != 0) continue;
        if (static_cast<std::size_t>(k) >= ListGemQuest.size()) {
            ka::log::error(object().path() + ": no quest payout for stage " + std::to_string(k));
            // Stops here with the flag still 0, so the stage stays claimable once the list has an
            // entry for it, and no later stage is paid ahead of it.
            break;
        }
        SetComplitedWuest(k);
        p.add(keys::Gem, ListGemQuest[static_cast<std::size_t>(k)]);
        break;
    }
    txtGem->text = std::to_string(p.get(keys::Gem));
    canvasmanager->CheckQuest();
}

}  // namespace knockabout
