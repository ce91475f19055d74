// The online gift popup.
#include "game/rewards/GiftOnlineManager.hpp"

#include "engine/core/world.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/menu/menu_clocks.hpp"
#include "game/rewards/CoinBurst.hpp"
#include "game/menu/GemCounterTween.hpp"
#include "game/rewards/GiftCountdown.hpp"
#include "game/rewards/RewardedVideo.hpp"

namespace knockabout {

namespace {
// Runs a popup that pays a gift into the profile once its ready flag is 1. Both claim paths, the
// plain button and the completed video, end in the static TakeGift, which checks the flag, pays
// and restarts the countdown. The member overload then hides the buttons and plays the counter and
// coin effects. on_frame takes a hidden claim button as its sign that the gift is still pending.
void set_shown(ka::Object* o, bool shown) {
    if (o) o->set_active(shown);
}
}  // namespace

void GiftOnlineManager::bind(ka::Binding& b) {
    b.required_field("GenTxt", GenTxt);
    b.required_field("Coin", Coin);
    b.required_field("StartCoinPos", StartCoinPos);
    b.required_field("EndCoinPos", EndCoinPos);
    b.required_field("Parent", Parent);
    b.required_field("BtnClaim", BtnClaim);
    b.required_field("BtnClaimX2", BtnClaimX2);
    b.field("Effect", Effect);
    b.field("TimeLeft", TimeLeft);
    b.operation("Claim", [this](const ka::OpArg&) { Claim(); });
    b.operation("ClaimX2", [this](const ka::OpArg&) { ClaimX2(); });
    b.operation("Close", [this](const ka::OpArg&) { Close(); });
}

void GiftOnlineManager::on_enable() {
    set_shown(Effect, false);
    const bool ready = Profile::of(world()).get(keys::GiftOnLine) == 1;
    BtnClaim->set_active(ready);
    BtnClaimX2->set_active(ready);
    GenTxt->text = std::to_string(Profile::of(world()).get(keys::Gem));
}

void GiftOnlineManager::on_frame() {
    if (!TimeLeft) return;
    // The running countdown lives in Canvasmanager, so without an instance the label is hidden as
    // well.
    const bool waiting = !BtnClaim->active_self() && Canvasmanager::Instance;
    TimeLeft->object().set_active(waiting);
    if (waiting) TimeLeft->text = "Next gift in " + menu_clocks::gift_clock(Canvasmanager::Instance->timeToDisplay);
}

bool GiftOnlineManager::TakeGift(ka::World& world, Profile& p, int gems) {
    if (p.get(keys::GiftOnLine) != 1) return false;
    p.add(keys::Gem, gems);
    // Sets the flag back to 0, which is what makes the check above refuse a repeated claim.
    restart_gift_countdown(world, p);
    return true;
}

void GiftOnlineManager::TakeGift(int gems) {
    Profile p = Profile::of(world());
    if (!TakeGift(world(), p, gems)) return;
    BtnClaim->set_active(false);
    BtnClaimX2->set_active(false);
    ReCoin();
    animate();
}

void GiftOnlineManager::Claim() {
    play_click();
    TakeGift(kGift);
}

void GiftOnlineManager::ClaimX2() {
    play_click();
    if (advert_showing_) return;  // one video at a time
    advert_showing_ = true;
    ka::World* w = &world();
    // The payment left behind captures the world and not the popup, so it reaches no member of a
    // popup that is gone.
    show_rewarded_video(world(), *this, [w](Profile& p) { TakeGift(*w, p, kDoubledGift); });
}

void GiftOnlineManager::CompleteMethod(bool completed, const std::string& advertiser) {
    log_rewarded_close(advertiser, completed);
    // Cleared for an aborted video too, so that another one can be asked for.
    advert_showing_ = false;
    // If the plain claim was taken while the video ran, the flag is already 0 and this pays
    // nothing.
    if (completed) TakeGift(kDoubledGift);
}

void GiftOnlineManager::Close() {
    set_shown(Effect, true);
    object().set_active(false);
}

void GiftOnlineManager::animate() {
    play_coin_burst(world(), random(), {Coin, Parent, EndCoinPos}, *StartCoinPos);
}

void GiftOnlineManager::ReCoin() { roll_gem_counters(world(), *GenTxt); }

}  // namespace knockabout
