// The quest panel's claim controls: each pays its row's first unclaimed stage and redraws the rows.
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class Canvasmanager;

class QuestManager : public ka::Component {
public:
    std::string type_name() const override { return "QuestManager"; }
    void bind(ka::Binding& b) override;

    void GetGemQuestUnlockMap() { Claim(0); }
    void GetGemQuestOnTopSelect() { Claim(1); }
    void GetGemQuestUnlockHuman() { Claim(2); }
    void GetGemQuestUsingGems() { Claim(3); }
    void GetGemQuestOnTopBattle() { Claim(4); }
    void SetComplitedWuest(int index);

    Canvasmanager* canvasmanager = nullptr;
    std::vector<int> ListGemQuest;  // gems paid by each stage, by completion index
    ka::Text* txtGem = nullptr;

private:
    void Claim(int row);
};

}  // namespace knockabout
