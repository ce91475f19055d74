// The seven-day login calendar of the menu: one tile unlocks per calendar day of an unbroken run (the
// start-up scene counts the days), the player claims them in order, days 1 to 6 for gems (doubled for a
// rewarded video), day 7 for a character of a short list, or gems once all of those are owned.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

class DailyRewardManager : public ka::Component {
public:
    static constexpr int kDays = 7;
    // Days 1 to 6 pay gems; the seventh gives a character.
    static constexpr int kGemDays = 6;

    std::string type_name() const override { return "DailyRewardManager"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;
    void on_start() override;
    void on_frame() override;

    void OnClaim();
    void OnClaimX2();
    void CompleteMethod(bool completed, const std::string& advertiser);
    void close();
    void CheckDaily();
    void animate(int num);
    void ReCoin();

    int CountdayOnline = 0;
    int CountdayComplite = 0;
    int TotalHuman = 0;
    std::vector<ka::Object*> DayList;
    std::vector<int> CoinList;
    ka::Object* Claim = nullptr;
    ka::Object* ClaimX2 = nullptr;
    ka::Image* GiftHuman = nullptr;
    ka::Object* COIN7DAY = nullptr;
    int countChracter = 0;
    ka::Object* Coin = nullptr;
    ka::Object* EndCoinPos = nullptr;
    ka::Object* Parent = nullptr;
    ka::Text* CoinTxt = nullptr;
    ka::Object* Light = nullptr;
    std::vector<int> HumanReward;
    ka::Object* Effect = nullptr;
    // Shown in the buttons' place while there is nothing to claim.
    ka::Text* ComeBack = nullptr;

    // Pays the doubled claim of the next day into the profile, when there is one to double; the
    // index of the day paid, or -1. Used by the panel and by a video that outlived it.
    static int PayDoubledClaim(Profile& p, const std::vector<int>& coins);

private:
    void ChooseSeventhDayCharacter();
    void ShowTile(int day, bool reached, bool claimed);
    int GemsOfDay(int d) const;
    bool advert_showing_ = false;
};

}  // namespace knockabout
