// The gem shop tab.
#include "game/rewards/ShopManagers.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/profile/profile.hpp"
#include "game/rewards/CoinBurst.hpp"
#include "game/menu/GemCounterTween.hpp"
#include "game/rewards/RewardedVideo.hpp"

namespace knockabout {

// Runs a shop tab that pays gems for rewarded videos and counts owned characters. FreeGem
// remembers the row that asked and lets one video run at a time. The answer reaches
// CompleteMethod, which pays through AddGem, and that rolls the gem counter and bursts coins from
// the remembered row.
void ShopManagers::bind(ka::Binding& b) {
    b.required_field("Coin", Coin);
    b.required_field("Parent", Parent);
    b.required_field("EndCoinPos", EndCoinPos);
    b.required_field("Gemtxt", Gemtxt);
    b.required_field("Characters", Characters);
    b.field("pack_0", pack_0);
    b.field("CharacterCount", CharacterCount);
    b.operation("SetOnShop", [this](const ka::OpArg&) { SetOnShop(); });
    b.operation("FreeGem", [this](const ka::OpArg& a) {
        const std::string path = a.as_string();
        // An empty path means no row and is no error; a path that finds nothing is logged, and the
        // video is still asked for.
        ka::Object* row = path.empty() ? nullptr : world().find(path);
        if (!path.empty() && !row) ka::log::error(object().path() + ": FreeGem names no row at \"" + path + "\"");
        FreeGem(row);
    });
}

void ShopManagers::on_enable() { ShowCounts(); }

void ShopManagers::ShowCounts() {
    Profile p = Profile::of(world());
    Gemtxt->text = std::to_string(p.get(keys::Gem));
    if (!CharacterCount) return;
    const int all = static_cast<int>(Characters->child_count());
    int owned = 0;
    // The showcase's children stand for characters 0 to child_count - 1: with 8 children and 3 of
    // them owned, the label reads 3/8.
    for (int n = 0; n < all; ++n) owned += p.get(keys::Human(n)) == 1;
    CharacterCount->text = std::to_string(owned) + "/" + std::to_string(all);
}

void ShopManagers::SetOnShop() { Characters->set_active(false); }

void ShopManagers::FreeGem(ka::Object* row) {
    play_click();
    if (advert_showing_) return;  // one video at a time
    advert_showing_ = true;
    row_ = row;
    show_rewarded_video(world(), *this, [](Profile& p) { p.add(keys::Gem, kVideoGems); });
}

void ShopManagers::CompleteMethod(bool completed, const std::string& advertiser) {
    log_rewarded_close(advertiser, completed);
    advert_showing_ = false;
    if (completed) AddGem(kVideoGems);
}

void ShopManagers::AddGem(int gem) {
    play_click();
    Profile::of(world()).add(keys::Gem, gem);
    ReCoin();
    animate();
}

void ShopManagers::ReCoin() { roll_gem_counters(world(), *Gemtxt); }

void ShopManagers::animate() {
    // The handle gives null when no row was named or the row went away during the video, and the
    // burst then starts at the shop's own object.
    ka::Object* from = row_.get();
    play_coin_burst(world(), random(), {Coin, Parent, EndCoinPos}, from ? *from : object());
}

}  // namespace knockabout
