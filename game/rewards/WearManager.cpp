// The wardrobe.
#include "game/rewards/WearManager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/adverts.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/profile/profile.hpp"
#include "game/menu/GemCounterTween.hpp"

namespace knockabout {

namespace {
// Local position inside a character tile; on_start, on_enable and Equip use it, so the marker sits
// alike in whichever tile holds it.
const ka::vec3 kEquippedMarkerPlace{-65, -60, 0};
const ka::vec3 kShowcaseSpot{-232, -207, -93};
constexpr float kShowcaseScale = 500;
constexpr int kCharactersTab = 0;
// The page of the trails tab; the wardrobe has no page between the two.
constexpr int kSmokeTab = 1;

// Accepts null, so optional objects and the null that model or smoke_lock may return need no check
// at the call.
void show(ka::Object* o, bool shown) {
    if (o) o->set_active(shown);
}
// Reparents first and positions second, because the position is local to the new parent. A null
// object or parent leaves everything as it was, and the default sibling of -1 requests no
// particular place among the children.
void place(ka::Object* o, ka::Object* parent, ka::vec3 at, int sibling = -1) {
    if (!o || !parent) return;
    o->set_parent(parent, /*keep_world_pose=*/false);
    o->transform.set_local_position(at);
    if (sibling >= 0) o->set_sibling_index(sibling);
}
// The caption has to be the button's first child; with no children, or no text on that child,
// nothing changes.
void set_caption(ka::Object* button, const std::string& caption) {
    if (!button || button->child_count() == 0) return;
    if (auto* t = button->child(0)->get<ka::Text>()) t->text = caption;
}
std::string advert_count(int done, int needed) { return std::to_string(done) + "/" + std::to_string(needed); }
}  // namespace

std::string unlock_hint(int character) {
    switch (character) {
        case 1: return "Unlock Level 5";
        case 3: return "Unlock Level 10";
        case 5: return "Unlock Level 15";
        case 6: return "Unlock Level 20";
        case 8:
        case 12: return "Unlock DailyReward";
        case 28:
        case 33:
        case 36: return "Unlock Spin";
        default: return "Limited";
    }
}

void WearManager::bind(ka::Binding& b) {
    b.required_field("canvasmanager", canvasmanager);
    b.required_field("Characters", Characters);
    b.field("SkinChoose", SkinChoose);
    b.required_field("BtnHuman", BtnHuman);
    b.required_field("BtnSmoke", BtnSmoke);
    b.required_field("UnLockHuman", UnLockHuman);
    b.required_field("UnLockAdsHuman", UnLockAdsHuman);
    b.required_field("UnLockSmoke", UnLockSmoke);
    b.required_field("HumanList", HumanList);
    b.required_field("SmokeList", SmokeList);
    b.required_field("ChooseHuman", ChooseHuman);
    b.required_field("ChooseSmoke", ChooseSmoke);
    b.required_field("ChooseHuman_Present", ChooseHuman_Present);
    // The price and advert lists may be shorter than HumanList: price_of and adverts_for answer 0
    // past the end, which keeps the matching buy button hidden.
    b.field("PriceHuman", PriceHuman);
    b.field("AdsHuman", AdsHuman);
    b.field("PriceSmoke", PriceSmoke);
    b.required_field("ListLock", ListLock);
    b.required_field("listTable", listTable);
    b.field("listtxt", listtxt);
    b.field("ChooseBtnColor", ChooseBtnColor);
    b.field("CloseBtnColor", CloseBtnColor);
    b.required_field("Gem", Gem);
    b.required_field("UnlockLevel", UnlockLevel);
    b.required_field("Smoke", Smoke);
    b.operation("OnBtnHuman", [this](const ka::OpArg&) { OnBtnHuman(); });
    b.operation("OnBtnSmoke", [this](const ka::OpArg&) { OnBtnSmoke(); });
    b.operation("GetCharacter", [this](const ka::OpArg& a) { GetCharacter(a.as_int()); });
    b.operation("GetCharacterReward", [this](const ka::OpArg& a) { GetCharacterReward(a.as_int()); });
    b.operation("GetSmoke", [this](const ka::OpArg& a) { GetSmoke(a.as_int()); });
    b.operation("Price", [this](const ka::OpArg&) { Price(); });
    b.operation("PriceAds", [this](const ka::OpArg&) { PriceAds(); });
    b.operation("BuySmoke", [this](const ka::OpArg&) { BuySmoke(); });
    b.operation("_Disable", [this](const ka::OpArg&) { _Disable(); });
}

// The gate for a character number from a tile or the profile. PreviewTile, Equip, ShowHumanButtons
// and Unlocked index HumanList or ListLock unchecked, so call this first. The sign test comes
// before the size tests, and a failure is logged with the number.
bool WearManager::character_known(int n) const {
    const auto i = static_cast<std::size_t>(n);
    const bool ok = n >= 0 && i < HumanList.size() && i < ListLock.size() && HumanList[i] && ListLock[i];
    if (!ok) ka::log::error(object().path() + ": the wardrobe has no tile for character " + std::to_string(n));
    return ok;
}
bool WearManager::smoke_known(int n) const {
    const bool ok = n >= 0 && static_cast<std::size_t>(n) < SmokeList.size() && SmokeList[static_cast<std::size_t>(n)];
    if (!ok) ka::log::error(object().path() + ": the wardrobe has no tile for smoke trail " + std::to_string(n));
    return ok;
}
// Only a stored 1 counts as owned. This key is separate from keys::PriceHuman, which Price sets
// for a gem purchase; an advert unlock sets only this one.
bool WearManager::owns_character(int n) const { return Profile::of(world()).get(keys::Human(n)) == 1; }
bool WearManager::owns_smoke(int n) const { return Profile::of(world()).get(keys::Smoke(n)) == 1; }
// A number past the list costs 0, which Price and the gem button treat as not for sale. A negative
// number becomes a huge unsigned one and also gives 0.
int WearManager::price_of(int n) const {
    return static_cast<std::size_t>(n) < PriceHuman.size() ? PriceHuman[static_cast<std::size_t>(n)] : 0;
}
int WearManager::adverts_for(int n) const {
    return static_cast<std::size_t>(n) < AdsHuman.size() ? AdsHuman[static_cast<std::size_t>(n)] : 0;
}
// Models are matched to characters by child order under Characters, so reordering those children
// changes which model a tile previews.
ka::Object* WearManager::model(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= Characters->child_count()) {
        ka::log::error(object().path() + ": no character model " + std::to_string(n));
        return nullptr;
    }
    return Characters->child(static_cast<std::size_t>(n));
}
// A smoke tile's lock overlay: its first child other than the selection marker.
ka::Object* WearManager::smoke_lock(int n) const {
    // Needs a number that passed smoke_known. The marker is skipped by identity because place puts
    // it at index 0 of the selected tile, where taking the first child would return it instead of
    // the lock.
    for (const auto& child : SmokeList[static_cast<std::size_t>(n)]->children())
        if (child.get() != ChooseSmoke) return child.get();
    return nullptr;
}

// Both previews start at the saved choices; from then on they may differ from the profile until an
// owned item is picked or one is unlocked.
void WearManager::on_create() {
    const Profile p = Profile::of(world());
    tempIndexCharacter = p.get(keys::ChooseCharacters);
    indexSmoke = p.get(keys::SmokeSkin);
}

// tempIndexCharacter is not reset here, so a character previewed before the panel closed comes
// back with its buttons, while the equipped number is read afresh.
void WearManager::on_enable() {
    const Profile p = Profile::of(world());
    indexChracters = p.get(keys::ChooseCharacters);
    Characters->set_active(true);
    place(Characters, &object(), kShowcaseSpot);
    Characters->transform.set_local_scale(ka::vec3{kShowcaseScale});
    HighlightTab(BtnHuman);
    ChooseTable(kCharactersTab);
    show(model(tempIndexCharacter), true);
    if (tempIndexCharacter == indexChracters) {
        if (character_known(tempIndexCharacter)) show(ListLock[static_cast<std::size_t>(tempIndexCharacter)], false);
        show(UnLockHuman, false);
        show(UnLockAdsHuman, false);
    } else if (character_known(tempIndexCharacter)) {
        const int n = tempIndexCharacter;
        // The equipped model is hidden because another one is being previewed in the same
        // showcase.
        show(model(indexChracters), false);
        if (owns_character(n)) {
            show(ListLock[static_cast<std::size_t>(n)], false);
            show(UnLockHuman, false);
            show(UnLockAdsHuman, false);
        } else {
            show(ListLock[static_cast<std::size_t>(n)], true);
            show(UnLockHuman, price_of(n) > 0);
            // With 3 adverts needed, 2 watched shows the button and 3 hides it; a need of 0 hides
            // it too, since 0 < 0 is false.
            show(UnLockAdsHuman, p.get(keys::AdsHuman(n)) < adverts_for(n));
        }
        if (character_known(indexChracters))
            place(ChooseHuman, HumanList[static_cast<std::size_t>(indexChracters)], kEquippedMarkerPlace);
    }
    // Runs after the branches above and sets the tile locks again from ownership alone, so its
    // result is the one that stays.
    ChecKUnlock();
    show(Smoke, false);
}

void WearManager::on_start() {
    const Profile p = Profile::of(world());
    HighlightTab(BtnHuman);
    ChooseTable(kCharactersTab);
    const int equipped = p.get(keys::ChooseCharacters);
    if (character_known(equipped)) {
        place(ChooseHuman, HumanList[static_cast<std::size_t>(equipped)], kEquippedMarkerPlace);
        // The preview marker goes in at index 1 so that child 0 stays first: ChecKUnlock and
        // Unlocked switch child 0 on for an owned character.
        place(ChooseHuman_Present, HumanList[static_cast<std::size_t>(equipped)], {0, 0, 0}, 1);
    }
    const int trail = p.get(keys::SmokeSkin);
    if (smoke_known(trail)) place(ChooseSmoke, SmokeList[static_cast<std::size_t>(trail)], {0, 0, 0}, 0);
}

// A single highlight object is moved between the tabs. It is optional in bind, hence the early
// return.
void WearManager::HighlightTab(ka::Object* tab) {
    if (!SkinChoose) return;
    SkinChoose->set_active(true);
    place(SkinChoose, tab, {0, 0, 0}, 0);
}

// The index is a position in listTable: 1 shows the second page and hides the others. Captions are
// optional and may be fewer than the pages.
void WearManager::ChooseTable(int index) {
    for (std::size_t i = 0; i < listTable.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        show(listTable[i], chosen);
        if (i < listtxt.size() && listtxt[i]) listtxt[i]->color = chosen ? ChooseBtnColor : CloseBtnColor;
    }
}

// Recounts ownership from the profile and overwrites the stored total, so the total that Unlocked
// raises by one is rebuilt each time the panel is enabled. Three tiles with a stored 1 give 3,
// whatever the total was before.
void WearManager::ChecKUnlock() {
    const Profile p = Profile::of(world());
    int owned = 0;
    for (std::size_t n = 0; n < HumanList.size(); ++n) {
        const bool has = p.get(keys::Human(static_cast<int>(n))) == 1;
        if (HumanList[n] && HumanList[n]->child_count() > 0) HumanList[n]->child(0)->set_active(has);
        if (n < ListLock.size()) show(ListLock[n], !has);
        owned += has;
    }
    // p is const, so the write goes through a temporary copy; Equip likewise writes through a
    // temporary Profile.
    Profile(p).set(keys::TOTALHUMANUNLOCK, owned);
}

// The buy buttons of an unowned character previewed from its tile. A character without a gem price is
// not for sale: its gem button stays hidden rather than offering it for nothing.
void WearManager::ShowHumanButtons(int n, bool lock_when_unbought) {
    const Profile p = Profile::of(world());
    // Tests the gem purchase, not ownership; callers have already ruled out owned characters.
    const bool unbought = p.get(keys::PriceHuman(n)) == 0;
    if (lock_when_unbought) show(ListLock[static_cast<std::size_t>(n)], unbought);
    show(UnLockHuman, unbought && price_of(n) > 0);
    set_caption(UnLockHuman, std::to_string(price_of(n)));
    const int done = p.get(keys::AdsHuman(n));
    show(UnLockAdsHuman, done < adverts_for(n));
    // The caption reads watched over needed, such as 2/5.
    set_caption(UnLockAdsHuman, advert_count(done, adverts_for(n)));
}

void WearManager::OnBtnHuman() {
    show(Smoke, false);
    play_click();
    // Works from the previewed character, not the equipped one, so returning from the trails tab
    // restores the buttons that belong to the model on show.
    const int n = tempIndexCharacter;
    if (character_known(n)) {
        if (owns_character(n)) {
            show(ListLock[static_cast<std::size_t>(n)], false);
            show(UnLockHuman, false);
            show(UnLockAdsHuman, false);
        } else {
            ShowHumanButtons(n, true);
        }
    }
    HighlightTab(BtnHuman);
    ChooseTable(kCharactersTab);
}

void WearManager::OnBtnSmoke() {
    play_click();
    if (smoke_known(indexSmoke)) place(ChooseSmoke, SmokeList[static_cast<std::size_t>(indexSmoke)], {0, 0, 0}, 0);
    for (std::size_t n = 0; n < SmokeList.size(); ++n)
        if (SmokeList[n] && owns_smoke(static_cast<int>(n))) show(smoke_lock(static_cast<int>(n)), false);
    // These two buttons act on the previewed character, so they must not stay up beside the
    // trails.
    show(UnLockHuman, false);
    show(UnLockAdsHuman, false);
    HighlightTab(BtnSmoke);
    ChooseTable(kSmokeTab);
    const int n = indexSmoke;
    const bool owned = owns_smoke(n);
    show(UnLockSmoke, !owned);
    if (!owned && static_cast<std::size_t>(n) < PriceSmoke.size())
        set_caption(UnLockSmoke, std::to_string(PriceSmoke[static_cast<std::size_t>(n)]));
    show(Smoke, true);
    // Remembers which trail is showing, so that the next GetSmoke knows which one to switch off.
    intdexSmokeold = indexSmoke;
    if (static_cast<std::size_t>(indexSmoke) < Smoke->child_count())
        Smoke->child(static_cast<std::size_t>(indexSmoke))->set_active(true);
}

// The old model is hidden before tempIndexCharacter is overwritten, or its number would be lost
// and both models would stand together. Picking the same tile again hides and reshows the one
// model.
void WearManager::PreviewTile(int n) {
    place(ChooseHuman_Present, HumanList[static_cast<std::size_t>(n)], {0, 0, 0}, 1);
    show(model(tempIndexCharacter), false);
    tempIndexCharacter = n;
    show(model(n), true);
}

// Saves the choice and moves the marker without checking ownership; callers do that, or record it
// first as Unlocked does.
void WearManager::Equip(int n) {
    Profile::of(world()).set(keys::ChooseCharacters, n);
    place(ChooseHuman, HumanList[static_cast<std::size_t>(n)], kEquippedMarkerPlace);
}

// A tap previews any known character but saves it as the choice only if it is owned. The hint text
// is cleared first because it belongs to reward tiles.
void WearManager::GetCharacter(int index) {
    play_click();
    show(&UnlockLevel->object(), false);
    if (!character_known(index)) return;
    const int n = index;
    PreviewTile(n);
    if (owns_character(n)) {
        Equip(n);
        show(ListLock[static_cast<std::size_t>(n)], false);
        show(UnLockHuman, false);
        show(UnLockAdsHuman, false);
    } else {
        ShowHumanButtons(n, true);
    }
}

// The tap for reward-only characters: unowned ones get the hint instead of buy buttons, owned ones
// are equipped as in GetCharacter.
void WearManager::GetCharacterReward(int index) {
    play_click();
    if (!character_known(index)) return;
    const int n = index;
    PreviewTile(n);
    if (!owns_character(n)) {
        show(&UnlockLevel->object(), true);
        show(ListLock[static_cast<std::size_t>(n)], Profile::of(world()).get(keys::PriceHuman(n)) == 0);
        show(UnLockHuman, false);
        show(UnLockAdsHuman, false);
        UnlockLevel->text = unlock_hint(n);
        return;
    }
    Equip(n);
    show(ListLock[static_cast<std::size_t>(n)], false);
    show(UnLockHuman, false);
    show(UnLockAdsHuman, false);
    show(&UnlockLevel->object(), false);
}

// A character just unlocked here: equipped at once, marked owned, counted for the quests.
void WearManager::Unlocked(int n) {
    Profile p = Profile::of(world());
    show(ListLock[static_cast<std::size_t>(n)], false);
    show(UnLockHuman, false);
    show(UnLockAdsHuman, false);
    p.set(keys::Human(n), 1);
    Equip(n);
    ka::Object* tile = HumanList[static_cast<std::size_t>(n)];
    if (tile->child_count() > 0) tile->child(0)->set_active(true);
    // Adds one without looking at the previous state, so a caller must first make sure the
    // character was not owned, as Price and CompleteMethod do.
    p.add(keys::TOTALHUMANUNLOCK, 1);
    canvasmanager->CheckQuest();
}

// Refuses unknown, owned, unpriced and unaffordable characters before anything is written. A
// balance equal to the price is enough.
void WearManager::Price() {
    play_click();
    const int n = tempIndexCharacter;
    if (!character_known(n) || owns_character(n)) return;
    const int price = price_of(n);
    Profile p = Profile::of(world());
    if (price <= 0 || p.get(keys::Gem) < price) return;
    p.set(keys::PriceHuman(n), 1);
    // Gems fall and the spent total rises by the same amount: 1200 gems and a price of 500 leave
    // 700 and add 500 to USING_GEM. reGem follows because it reads the new balance.
    p.add(keys::Gem, -price);
    p.add(keys::USING_GEM, price);
    reGem();
    Unlocked(n);
}

void WearManager::PriceAds() {
    play_click();
    // One video at a time, so two closing adverts never count twice for one press.
    if (advert_showing_) return;
    advert_showing_ = true;
    // The advert can close after this component is gone, so the callback holds a handle and tests
    // it instead of keeping a raw this.
    ka::Handle<WearManager> self(this);
    world().require<ka::AdvertService>().show_rewarded([self](bool completed, const std::string& advertiser) {
        if (WearManager* w = self.get()) w->CompleteMethod(completed, advertiser);
    });
}

void WearManager::CompleteMethod(bool completed, const std::string& advertiser) {
    ka::log::info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
    // Cleared before the early return; otherwise one abandoned video would block PriceAds from
    // then on.
    advert_showing_ = false;
    if (!completed) return;
    const int n = tempIndexCharacter;
    // PriceAds starts a video without these checks, so they are made here before an advert is
    // counted.
    if (!character_known(n) || owns_character(n) || adverts_for(n) <= 0) return;
    Profile p = Profile::of(world());
    const int done = p.add(keys::AdsHuman(n), 1);
    set_caption(UnLockAdsHuman, advert_count(done, adverts_for(n)));
    // With 3 needed, a count of 2 stops here showing 2/3, and a count of 3 goes on to unlock.
    if (done < adverts_for(n)) return;
    Unlocked(n);
}

void WearManager::GetSmoke(int index) {
    play_click();
    if (!smoke_known(index)) return;
    const int n = index;
    indexSmoke = n;
    // Switching the old trail off before the new one on keeps a repeated tap on the same tile
    // visible. Both indexes are checked because Smoke may have fewer children than there are
    // tiles.
    if (static_cast<std::size_t>(intdexSmokeold) < Smoke->child_count())
        Smoke->child(static_cast<std::size_t>(intdexSmokeold))->set_active(false);
    if (static_cast<std::size_t>(n) < Smoke->child_count()) Smoke->child(static_cast<std::size_t>(n))->set_active(true);
    intdexSmokeold = n;
    place(ChooseSmoke, SmokeList[static_cast<std::size_t>(n)], {0, 0, 0}, 0);
    show(ChooseSmoke, true);
    if (owns_smoke(n)) {
        Profile::of(world()).set(keys::SmokeSkin, n);
        show(UnLockSmoke, false);
    } else {
        show(UnLockSmoke, true);
        if (static_cast<std::size_t>(n) < PriceSmoke.size())
            set_caption(UnLockSmoke, std::to_string(PriceSmoke[static_cast<std::size_t>(n)]));
    }
}

void WearManager::BuySmoke() {
    play_click();
    const int n = indexSmoke;
    // A trail without an entry in PriceSmoke cannot be bought, and an owned one is never charged
    // again.
    if (!smoke_known(n) || owns_smoke(n) || static_cast<std::size_t>(n) >= PriceSmoke.size()) return;
    const int price = PriceSmoke[static_cast<std::size_t>(n)];
    Profile p = Profile::of(world());
    if (p.get(keys::Gem) < price) return;
    p.add(keys::Gem, -price);
    p.add(keys::USING_GEM, price);
    reGem();
    p.set(keys::Smoke(n), 1);
    // A bought trail is equipped at once, as an unlocked character is.
    p.set(keys::SmokeSkin, n);
    show(UnLockSmoke, false);
    show(smoke_lock(n), false);
    canvasmanager->CheckQuest();
}

// Hides a model that was only being tried on and leaves the equipped one alone. tempIndexCharacter
// keeps its value, so on_enable can bring the preview back.
void WearManager::_Disable() {
    if (tempIndexCharacter != Profile::of(world()).get(keys::ChooseCharacters)) show(model(tempIndexCharacter), false);
}

// Call it after the balance is saved: the stored value is what the counter is given.
void WearManager::reGem() { tween_gem_counter(world(), *Gem, Profile::of(world()).get(keys::Gem)); }

}  // namespace knockabout
