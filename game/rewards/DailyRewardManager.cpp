// The seven-day login calendar.
#include "game/rewards/DailyRewardManager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/rewards/CoinBurst.hpp"
#include "game/menu/GemCounterTween.hpp"
#include "game/rewards/RewardedVideo.hpp"

namespace knockabout {

namespace {
// Runs the login calendar from two profile counters: COUNTDAYONLINE holds the days reached,
// COUNTDAYCOMPLITE the days claimed, which is also the zero-based index of the next day to pay.
// Enabling the panel redraws tiles and buttons from them. A plain claim pays at once, while a
// doubled one goes through a rewarded video and ends in CompleteMethod(). Both read the counters
// again before paying and move the claimed count on by one, so the same day is not paid by both.
const ka::vec3 kLightOnTile{0, 23, 0};
void set_shown(ka::Object* o, bool shown) {
    if (o) o->set_active(shown);
}
}  // namespace

void DailyRewardManager::bind(ka::Binding& b) {
    b.field("DayList", DayList);
    b.field("CoinList", CoinList);
    b.required_field("Claim", Claim);
    b.required_field("ClaimX2", ClaimX2);
    b.required_field("GiftHuman", GiftHuman);
    b.required_field("COIN7DAY", COIN7DAY);
    b.required_field("Coin", Coin);
    b.required_field("EndCoinPos", EndCoinPos);
    b.required_field("Parent", Parent);
    b.required_field("CoinTxt", CoinTxt);
    b.required_field("Light", Light);
    b.field("HumanReward", HumanReward);
    b.field("Effect", Effect);
    b.field("ComeBack", ComeBack);
    b.operation("OnClaim", [this](const ka::OpArg&) { OnClaim(); });
    b.operation("OnClaimX2", [this](const ka::OpArg&) { OnClaimX2(); });
    b.operation("close", [this](const ka::OpArg&) { close(); });
}

void DailyRewardManager::on_start() {
    // Only logged: ShowTile(), GemsOfDay() and animate() each check their index, so a calendar
    // with short lists still runs.
    if (DayList.size() < kDays || CoinList.size() < kGemDays)
        ka::log::error(object().path() + ": the calendar needs 7 tiles and 6 payments");
    ChooseSeventhDayCharacter();
}

// The choice is kept in the profile under HumanDaily, so the same character is offered at every
// start until it is owned or leaves the list.
void DailyRewardManager::ChooseSeventhDayCharacter() {
    Profile p = Profile::of(world());
    TotalHuman = static_cast<int>(HumanReward.size());
    GiftHuman->object().set_active(true);
    COIN7DAY->set_active(false);
    countChracter = static_cast<int>(std::count_if(HumanReward.begin(), HumanReward.end(),
                                                   [&](int c) { return p.get(keys::Human(c)) == 1; }));
    // This test is also what lets the random search below end: at least one listed character is
    // still not owned.
    if (countChracter < TotalHuman) {
        const int offered = p.get(keys::HumanDaily);
        // A character from outside the list (a profile from elsewhere) is re-chosen like an owned one.
        const bool listed = std::find(HumanReward.begin(), HumanReward.end(), offered) != HumanReward.end();
        if (p.get(keys::Human(offered)) != 0 || !listed) {
            int pick = HumanReward[static_cast<std::size_t>(random().range(0, TotalHuman))];
            while (p.get(keys::Human(pick)) == 1) pick = HumanReward[static_cast<std::size_t>(random().range(0, TotalHuman))];
            p.set(keys::HumanDaily, pick);
        }
        GiftHuman->texture = "nv/" + std::to_string(p.get(keys::HumanDaily));
    } else {
        GiftHuman->object().set_active(false);
        // With every listed character owned, the seventh day shows gems instead, matching the last
        // branch of OnClaim().
        COIN7DAY->set_active(true);
    }
}

void DailyRewardManager::on_enable() {
    set_shown(Effect, false);
    CoinTxt->text = std::to_string(Profile::of(world()).get(keys::Gem));
    CheckDaily();
    Light->set_active(false);
}

void DailyRewardManager::on_frame() {
    if (!ComeBack) return;
    // The Claim button's own state stands for "something is offered", so code that hides it also
    // brings up this message on the next frame.
    const bool nothing_offered = !Claim->active_self();
    ComeBack->object().set_active(nothing_offered);
    if (!nothing_offered) return;
    // Days reached but not claimed are offered one per opening of the calendar.
    Profile p = Profile::of(world());
    // With 3 days reached and 1 claimed, two are still waiting and the text asks for another
    // opening; at 3 and 3 it says to come back tomorrow.
    ComeBack->text = p.get(keys::COUNTDAYCOMPLITE) < p.get(keys::COUNTDAYONLINE) ? "Open the calendar again for the next day!"
                                                                                 : "Come back tomorrow for the next day!";
}

void DailyRewardManager::ShowTile(int day, bool reached, bool claimed) {
    if (day < 0 || static_cast<std::size_t>(day) >= DayList.size() || !DayList[static_cast<std::size_t>(day)]) return;
    ka::Object& tile = *DayList[static_cast<std::size_t>(day)];
    if (tile.child_count() > 0) tile.child(0)->set_active(reached);
    // Found by name because the light can be placed among the tile's children and shift their
    // indexes.
    if (ka::Object* tick = tile.find("Claimed")) tick->set_active(claimed);
}

void DailyRewardManager::CheckDaily() {
    Profile p = Profile::of(world());
    CountdayOnline = p.get(keys::COUNTDAYONLINE);
    CountdayComplite = p.get(keys::COUNTDAYCOMPLITE);
    const bool claimable = CountdayOnline != CountdayComplite;
    Claim->set_active(claimable);
    ClaimX2->set_active(claimable);
    // With 3 days reached and 1 claimed, tiles 0 to 2 show as reached, only tile 0 as claimed, and
    // the next claim pays index 1.
    for (int d = 0; d < static_cast<int>(DayList.size()); ++d) ShowTile(d, d < CountdayOnline, d < CountdayComplite);
    // The seventh day cannot be doubled; PayDoubledClaim() refuses it as well.
    if (CountdayComplite >= kGemDays) ClaimX2->set_active(false);
}

void DailyRewardManager::OnClaim() {
    Profile p = Profile::of(world());
    const int d = p.get(keys::COUNTDAYCOMPLITE);
    // Only a reached day can be claimed, once: a second press, or a stale one, pays nothing.
    if (d < 0 || d >= std::min(p.get(keys::COUNTDAYONLINE), kDays)) return;
    play_click();
    Light->set_active(true);
    CountdayComplite = d;
    ShowTile(d, true, true);
    Light->transform.set_local_scale({1, 1, 1});
    // Indexes below kGemDays pay their own gems. The day after them gives the offered character,
    // or gems when every listed one is owned.
    if (d < kGemDays) {
        p.add(keys::Gem, GemsOfDay(d));
        ReCoin();
        animate(d);
    } else if (countChracter < TotalHuman) {
        Light->transform.set_local_scale({2, 2, 1});
        p.set(keys::Human(p.get(keys::HumanDaily)), 1);
    } else {
        // The seventh day has no payment of its own, so it repeats the last gem day's amount.
        p.add(keys::Gem, GemsOfDay(kGemDays - 1));
        ReCoin();
        animate(d);
        GiftHuman->object().set_active(false);
        COIN7DAY->set_active(true);
    }
    // Hidden even if more reached days are waiting; CheckDaily() offers the next one when the
    // panel is enabled again.
    Claim->set_active(false);
    ClaimX2->set_active(false);
    if (ka::Object* tile = static_cast<std::size_t>(d) < DayList.size() ? DayList[static_cast<std::size_t>(d)] : nullptr) {
        Light->set_parent(tile, /*keep_world_pose=*/false);
        Light->transform.set_local_position(kLightOnTile);
        // Index 1 leaves child 0 in its place, which ShowTile() switches as the tile's reached
        // mark.
        Light->set_sibling_index(1);
    }
    // This is what makes the day claimed: with one day reached, a second press reads 1 here and
    // stops at the guard.
    p.set(keys::COUNTDAYCOMPLITE, d + 1);
    CountdayComplite = d + 1;
}

int DailyRewardManager::GemsOfDay(int d) const {
    // A negative day becomes a huge index in the cast and so also pays 0.
    if (static_cast<std::size_t>(d) < CoinList.size()) return CoinList[static_cast<std::size_t>(d)];
    ka::log::error(object().path() + ": no payment set for day " + std::to_string(d + 1) + "; paying nothing");
    return 0;
}

void DailyRewardManager::OnClaimX2() {
    play_click();
    if (advert_showing_) return;  // one video at a time
    advert_showing_ = true;
    // The callback carries its own copy of the payments and captures nothing of this component, so
    // paying needs only the profile it is given.
    show_rewarded_video(world(), *this, [coins = CoinList](Profile& p) { PayDoubledClaim(p, coins); });
}

// Returns the index of the day it paid, or -1 with the profile untouched. With index 2 next and 30
// set for it, 60 gems are added and the claimed count becomes 3.
int DailyRewardManager::PayDoubledClaim(Profile& p, const std::vector<int>& coins) {
    const int d = p.get(keys::COUNTDAYCOMPLITE);
    // The day must still be reached and unclaimed (a plain claim may have taken it meanwhile), and a gem day.
    if (d < 0 || d >= p.get(keys::COUNTDAYONLINE) || d >= kGemDays || static_cast<std::size_t>(d) >= coins.size())
        return -1;
    p.add(keys::Gem, 2 * coins[static_cast<std::size_t>(d)]);
    p.set(keys::COUNTDAYCOMPLITE, d + 1);
    return d;
}

void DailyRewardManager::CompleteMethod(bool completed, const std::string& advertiser) {
    log_rewarded_close(advertiser, completed);
    // Cleared before the result is looked at, so a video closed early can be tried again.
    advert_showing_ = false;
    if (!completed) return;
    Profile p = Profile::of(world());
    const int d = PayDoubledClaim(p, CoinList);
    // The day was no longer open to a doubled claim, so nothing was paid and the tiles, counter
    // and buttons stay as they are.
    if (d < 0) return;
    CountdayComplite = d + 1;
    ShowTile(d, true, true);
    ReCoin();
    animate(d);
    Claim->set_active(false);
    ClaimX2->set_active(false);
}

void DailyRewardManager::close() { set_shown(Effect, true); }

void DailyRewardManager::animate(int num) {
    // The burst starts from the day's tile, so without that tile it is skipped; the gems are
    // already in the profile by then.
    if (num < 0 || static_cast<std::size_t>(num) >= DayList.size() || !DayList[static_cast<std::size_t>(num)]) return;
    play_coin_burst(world(), random(), {Coin, Parent, EndCoinPos}, *DayList[static_cast<std::size_t>(num)]);
}

void DailyRewardManager::ReCoin() { roll_gem_counters(world(), *CoinTxt); }

}  // namespace knockabout
