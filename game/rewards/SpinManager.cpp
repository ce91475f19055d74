// The lucky spin.
#include "game/rewards/SpinManager.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/adverts.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

namespace {
// Runs a wheel of six segments. Gems, the free-spin flag or a finished video start the SpinTime
// sequence, which draws a roll first, turns the wheel until it stops on the matching angle and
// then has GetReward pay. checkiconSpem chooses the character and trail on offer and leaves their
// indices and counts in members that GetReward reads, so it has to run before a prize is paid.
// spinning_ holds off a second spin, and it tells on_disable that a drawn prize is still unpaid.
constexpr int kSpinPrice = 10;
constexpr float kFreeSpinSeconds = 1800;
constexpr int kSegments = 6;
constexpr float kStartSpeed = 1000;
constexpr float kStartDeceleration = 40;
constexpr float kFastUntil = 250;
constexpr float kCrawlBelow = 70;
constexpr float kStopWindow = 5;
constexpr double kPauseBeforePrize = 1.5;
constexpr float kRewardPanelSeconds = 3;
constexpr float kPrizeScale = 2;
constexpr float kOfferedCharacterScale = 0.25f;
constexpr int kLevelCharacterSprites = 6;  // ListSprite[6 + place] pictures the level's character

void show(ka::Object* o, bool shown) {
    if (o) o->set_active(shown);
}
void show(ka::Component* c, bool shown) {
    if (c) c->object().set_active(shown);
}
void set_picture(ka::Image& image, const std::string& picture) {
    // The native size belongs to the picture, so the texture has to be set first.
    image.texture = picture;
    image.set_native_size();
}
// Degrees from `from` forward to `to`, 0 to 360.
float ahead(float from, float to) { return std::fmod(std::fmod(to - from, 360.f) + 360.f, 360.f); }
}  // namespace

void SpinManager::bind(ka::Binding& b) {
    b.required_field("canvasmanager", canvasmanager);
    b.required_field("menuManager", menuManager);
    b.required_field("Spin", Spin);
    b.required_field("BtnSpinLucky", BtnSpinLucky);
    b.required_field("BtnSpinLuckyTimer", BtnSpinLuckyTimer);
    b.required_field("BtnSpinLuckyAds", BtnSpinLuckyAds);
    b.field("ListReward", ListReward);
    b.field("ListPercentage", ListPercentage);
    b.field("ListAngular", ListAngular);
    b.field("ListSprite", ListSprite);
    b.required_field("IconGetReward", IconGetReward);
    b.required_field("PanelReward", PanelReward);
    b.required_field("iconSpin", iconSpin);
    b.field("ListiconSmoke", ListiconSmoke);
    b.field("ListiconCharacters", ListiconCharacters);
    b.required_field("IconGetSmoke", IconGetSmoke);
    b.required_field("IconGetCharacter", IconGetCharacter);
    b.field("listCharactersSpin", listCharactersSpin);
    b.required_field("txtgem", txtgem);
    b.required_field("txtFGetgem", txtFGetgem);
    b.operation("SpinReward", [this](const ka::OpArg&) { SpinReward(); });
    b.operation("SpinRewardTimer", [this](const ka::OpArg&) { SpinRewardTimer(); });
    b.operation("SpinRewardAds", [this](const ka::OpArg&) { SpinRewardAds(); });
    b.operation("SetDisPannelreward", [this](const ka::OpArg&) { SetDisPannelreward(); });
}

// ListPercentage needs one entry fewer than there are segments, because the last segment takes the
// rolls above the fifth bound. ListSprite needs ten, since SetDisPannelreward reads entries 6 to
// 9. The two character lists are read with the same position, one for the picture and one for the
// character number, so their sizes must match.
bool SpinManager::configured() const {
    const bool ok = ListPercentage.size() >= kSegments - 1 && ListAngular.size() >= kSegments &&
                    ListReward.size() >= kSegments && ListSprite.size() >= 10 && iconSpin.size() >= 4 &&
                    !ListiconSmoke.empty() && !listCharactersSpin.empty() &&
                    ListiconCharacters.size() == listCharactersSpin.size();
    if (!ok) ka::log::error(object().path() + ": the lucky spin's lists are incomplete; the wheel stays still");
    return ok;
}

void SpinManager::on_enable() {
    ShowSpinButtons();
    checkiconSpem();
    GetGem();
    // A video that finished while the panel was closed left its spin owed. It starts last because
    // SpinTime disables the buttons that ShowSpinButtons has just set, and the flag is cleared
    // first so that it runs once.
    if (advert_spin_owed_) {
        advert_spin_owed_ = false;
        start(SpinTime());
    }
}

// Closing the panel ends the running spin's sequence: the prize it drew is paid at once, never lost.
void SpinManager::on_disable() {
    // SpinTime keeps spinning_ true through the pause before the prize and clears it just before
    // paying, so a roll is paid either there or here, not twice.
    if (!spinning_) return;
    spinning_ = false;
    SpeedSpin = 0;
    GetReward(roll_);
    // GetReward has just opened the reward panel, which must not stay up over a closed wheel.
    show(PanelReward, false);
}

// A balance of 10 or more shows the gem button, and 9 or less puts the video button in its place.
// The timer button is not hidden here, just made unresponsive until its flag is 1.
void SpinManager::ShowSpinButtons() {
    const Profile p = Profile::of(world());
    const bool paid = p.get(keys::Gem) >= kSpinPrice;
    BtnSpinLuckyTimer->interactable = p.get(keys::FreeTimeSpinCountDown) == 1;
    BtnSpinLucky->interactable = paid;
    BtnSpinLuckyAds->interactable = !paid;
    show(BtnSpinLucky, paid);
    show(BtnSpinLuckyAds, !paid);
}

void SpinManager::SpinReward() {
    play_click();
    Profile p = Profile::of(world());
    if (!spinning_ && p.get(keys::Gem) >= kSpinPrice) {
        p.add(keys::Gem, -kSpinPrice);
        // Grows by the price while the balance shrinks by it, so the spending stays on record;
        // CheckQuest runs after both are written.
        p.add(keys::USING_GEM, kSpinPrice);
        GetGem();
        start(SpinTime());
    }
    canvasmanager->CheckQuest();
    checkiconSpem();
}

void SpinManager::SpinRewardTimer() {
    play_click();
    Profile p = Profile::of(world());
    if (!spinning_ && p.get(keys::FreeTimeSpinCountDown) == 1) {
        p.set(keys::FreeTimeSpinCountDown, 0);
        p.set(keys::TimeSpinOnLine, kFreeSpinSeconds);
        // The menu counts down its own copy, so it gets the same 1800 seconds as the profile.
        if (Canvasmanager::Instance) Canvasmanager::Instance->timeToSpin = kFreeSpinSeconds;
        start(SpinTime());
    } else if (!spinning_) {
        BtnSpinLuckyTimer->interactable = false;
    }
    checkiconSpem();
}

void SpinManager::SpinRewardAds() {
    play_click();
    // One video at a time: a second press while one plays would start a second wheel on top.
    if (!advert_showing_ && !spinning_) {
        advert_showing_ = true;
        ka::Handle<SpinManager> self(this);
        // The answer may come after this component is gone; the handle then gives null and nothing
        // is called.
        world().require<ka::AdvertService>().show_rewarded([self](bool completed, const std::string& advertiser) {
            if (SpinManager* s = self.get()) s->CompleteMethod(completed, advertiser);
        });
    }
    checkiconSpem();
}

void SpinManager::CompleteMethod(bool completed, const std::string&) {
    advert_showing_ = false;
    if (!completed || spinning_) return;
    // A closed panel runs no sequence: the watched video's spin waits for the panel to open again.
    if (object().active_in_hierarchy()) start(SpinTime());
    else advert_spin_owed_ = true;
}

// ListPercentage holds rising upper bounds, not separate chances. With bounds 30, 50, 70, 85 and
// 95, a roll of 30 gives segment 0, 31 gives 1 and 96 gives 5. A segment whose bound is no higher
// than an earlier one is never drawn.
int SpinManager::segment_of(int roll) const {
    for (int k = 0; k < kSegments - 1; ++k)
        if (roll <= ListPercentage[static_cast<std::size_t>(k)]) return k;
    return kSegments - 1;
}

// index is the roll, not a segment number; segment_of does the conversion.
int SpinManager::GetAngular(int index) const { return ListAngular[static_cast<std::size_t>(segment_of(index))]; }

void SpinManager::TurnWheel(float degrees) {
    // fmod keeps the sign of the sum, so -10 stays -10 and the next line lifts it to 350.
    angle_ = std::fmod(angle_ + degrees, 360.f);
    if (angle_ < 0) angle_ += 360.f;
    Spin->transform.set_local_euler({0, 0, angle_});
}

// Turns the wheel in three stages: fast down to a speed of 250 degrees a second, slowing down to
// 70, then a crawl that ends on the target. The roll is drawn before the first turn, so frame
// times change the ride but not the prize.
ka::Sequence SpinManager::SpinTime() {
    if (!configured()) co_return;
    spinning_ = true;
    SpeedSpin = kStartSpeed;
    DoubleSoin = kStartDeceleration;
    BtnSpinLucky->interactable = false;
    BtnSpinLuckyTimer->interactable = false;
    BtnSpinLuckyAds->interactable = false;
    roll_ = random().range(0, 100);
    const float target = static_cast<float>(GetAngular(roll_));
    while (SpeedSpin > kFastUntil) {
        const float dt = time().delta;
        TurnWheel(SpeedSpin * dt);
        // The deceleration itself grows by 20 a second, from 40 to 60 after the first, so the fall
        // from 1000 to 250 takes about 6.9 seconds.
        DoubleSoin += dt * 20;
        SpeedSpin -= dt * DoubleSoin;
        co_await ka::next_frame();
    }
    for (;;) {
        const float dt = time().delta;
        const float step = SpeedSpin * dt;
        if (SpeedSpin > kCrawlBelow) {
            TurnWheel(step);
            // From here the deceleration hardly grows and half of it is applied, roughly 90 a
            // second, so the fall from 250 to 70 takes about two seconds.
            DoubleSoin += dt;
            SpeedSpin -= dt * DoubleSoin * 0.5f;
        } else {
            // While crawling the wheel stops on the drawn segment's angle, even when a long frame
            // would carry it past the window around it.
            const float to_target = ahead(angle_, target);
            // The distance is measured forward. With a step of 1 degree, a target 0.5 ahead is
            // reached by turning that 0.5. A distance of 357 means the angle was passed by 3
            // degrees, inside the window of 5, and the wheel stops where it is instead of going
            // round again.
            if (to_target <= step || to_target >= 360.f - kStopWindow) {
                TurnWheel(to_target < 180.f ? to_target : 0.f);
                break;
            }
            TurnWheel(step);
            // The floor of 1 keeps the wheel moving; at zero speed it could stand short of the
            // target and the loop would not end.
            SpeedSpin = std::max(SpeedSpin - dt, 1.f);
        }
        co_await ka::next_frame();
    }
    co_await ka::wait_seconds(kPauseBeforePrize);
    SpeedSpin = 0;
    spinning_ = false;
    GetReward(roll_);
    // The prize may have changed the balance, so the choice between the gem and video buttons is
    // made afresh.
    ShowSpinButtons();
}

void SpinManager::ShowReward(const std::string& picture, float scale, const std::string& amount) {
    set_picture(*IconGetReward, picture);
    IconGetReward->object().transform.set_local_scale({scale, scale, 1});
    txtFGetgem->text = amount;
}

// Takes the roll, as GetAngular does, so the prize belongs to the segment the wheel stopped on.
// The amounts paid come from ListReward while the amounts shown are written out here, so a change
// to one needs the same change to the other.
void SpinManager::GetReward(int index) {
    GetGemTemp = false;
    show(PanelReward, true);
    Profile p = Profile::of(world());
    const auto reward = [this](int k) { return ListReward[static_cast<std::size_t>(k)]; };
    const auto sprite = [this](int k) { return ListSprite[static_cast<std::size_t>(k)]; };
    switch (segment_of(index)) {
        case 0:
            p.add(keys::Gem, reward(0));
            ShowReward(sprite(0), kPrizeScale, "5");
            break;
        case 1:
            p.add(keys::Gem, reward(1));
            ShowReward(sprite(1), kPrizeScale, "10");
            break;
        case 2:
            p.add(keys::Exp, reward(2));
            // Tells SetDisPannelreward that a level reward may have to follow when this prize is
            // closed.
            GetGemTemp = true;
            menuManager->CheckExp();
            ShowReward(sprite(2), kPrizeScale, "200");
            break;
        case 3:
            // checkiconSpem raises the count with each redraw; once it has reached the list size,
            // this segment pays gems instead of a trail.
            if (countSmoke < static_cast<int>(ListiconSmoke.size())) {
                p.set(keys::Smoke(indexSmoke), 1);
                ShowReward(ListiconSmoke[static_cast<std::size_t>(indexSmoke)], kPrizeScale, "");
            } else {
                p.add(keys::Gem, reward(3));
                ShowReward(sprite(1), kPrizeScale, "20");
            }
            break;
        case 4:
            p.add(keys::Gem, reward(4));
            ShowReward(sprite(4), 1, "50");
            break;
        default:
            if (countCharacters < static_cast<int>(ListiconCharacters.size())) {
                p.set(keys::Human(listCharactersSpin[static_cast<std::size_t>(indexCharacters)]), 1);
                ShowReward(ListiconCharacters[static_cast<std::size_t>(indexCharacters)], 1, "");
            } else {
                p.add(keys::Gem, reward(5));
                ShowReward(sprite(4), kPrizeScale, "50");
            }
            break;
    }
    GetGem();
    ka::Handle<SpinManager> self(this);
    // The panel closes by itself after 3 seconds. If the button closed it earlier, GetGemTemp is
    // no longer set for that prize and this call just hides the panel again.
    invoke_after(kRewardPanelSeconds, [self] {
        if (SpinManager* s = self.get()) s->SetDisPannelreward();
    });
}

// Closes the prize, or turns to a second page after an experience prize. A gemreward of -1 means
// no second page, 0 to 3 pick ListSprite entries 6 to 9, and 4 or more is shown as a gem amount.
// This method changes the display and pays nothing.
void SpinManager::SetDisPannelreward() {
    show(PanelReward, false);
    const int gemreward = menuManager->gemreward;
    if (!GetGemTemp || gemreward == -1) return;
    // Cleared before the panel reopens, so that the next close does not bring the second page up
    // again.
    GetGemTemp = false;
    show(PanelReward, true);
    if (gemreward < 4) {
        ShowReward(ListSprite[static_cast<std::size_t>(kLevelCharacterSprites + gemreward)], 1, "");
    } else {
        ShowReward(ListSprite[1], kPrizeScale, std::to_string(gemreward));
    }
    if (PanelReward->child_count() >= 2) {
        PanelReward->child(0)->set_active(true);
        PanelReward->child(1)->set_active(true);
    }
    object().set_active(false);
}

void SpinManager::GetGem() {
    txtgem->text = std::to_string(Profile::of(world()).get(keys::Gem));
    // The top bar shows the same balance once the panel closes.
    if (canvasmanager->Gem) canvasmanager->Gem->text = txtgem->text;
}

// Settles which character and trail the wheel offers. A saved offer that is not owned yet is kept,
// so it stays the same from one opening to the next; an owned one is replaced by random draws and
// the new choice is saved.
void SpinManager::checkiconSpem() {
    if (!configured()) return;
    Profile p = Profile::of(world());
    const auto owned_character = [&](int position) {
        return p.get(keys::Human(listCharactersSpin[static_cast<std::size_t>(position)])) == 1;
    };
    const int characters = static_cast<int>(listCharactersSpin.size());
    int offered = p.get(keys::HumanSpin);
    if (offered < 0 || offered >= characters) {
        ka::log::error("lucky spin: HumanSpin " + std::to_string(offered) + " is not on the wheel; offering the first");
        offered = 0;
    }
    // Counts draws, not owned characters. With four characters, three redraws bring it from 1 to 4
    // and the loop then gives up on whatever it drew last, so it ends even when all four are
    // owned.
    countCharacters = 1;
    if (owned_character(offered)) {
        indexCharacters = random().range(0, characters);
        while (owned_character(indexCharacters)) {
            if (characters <= countCharacters) break;
            indexCharacters = random().range(0, characters);
            ++countCharacters;
        }
        p.set(keys::HumanSpin, indexCharacters);
    } else {
        indexCharacters = offered;
    }
    // Swaps the icons on the same count that makes GetReward pay gems, so the wheel's picture and
    // its prize agree.
    if (countCharacters >= characters) {
        show(iconSpin[0], false);
        show(iconSpin[1], true);
    }
    set_picture(*IconGetCharacter, ListiconCharacters[static_cast<std::size_t>(indexCharacters)]);
    IconGetCharacter->object().transform.set_local_scale({kOfferedCharacterScale, kOfferedCharacterScale, 1});

    const int trails = static_cast<int>(ListiconSmoke.size());
    int trail = p.get(keys::SmokeSpin);
    if (trail < 0 || trail >= trails) {
        ka::log::error("lucky spin: SmokeSpin " + std::to_string(trail) + " is not on the wheel; offering the first");
        trail = 0;
    }
    // Trails follow the same scheme as characters, with SmokeSpin holding the offer and countSmoke
    // limiting the draws.
    countSmoke = 1;
    if (p.get(keys::Smoke(trail)) == 1) {
        indexSmoke = random().range(0, trails);
        while (p.get(keys::Smoke(indexSmoke)) == 1) {
            if (trails <= countSmoke) break;
            indexSmoke = random().range(0, trails);
            ++countSmoke;
        }
        p.set(keys::SmokeSpin, indexSmoke);
    } else {
        indexSmoke = trail;
    }
    if (countSmoke >= trails) {
        show(iconSpin[2], false);
        show(iconSpin[3], true);
    }
    set_picture(*IconGetSmoke, ListiconSmoke[static_cast<std::size_t>(indexSmoke)]);
}

}  // namespace knockabout
