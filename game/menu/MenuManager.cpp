// The home panel.
#include "game/menu/MenuManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/clock.hpp"
#include "game/menu/GemCounterTween.hpp"
#include "game/profile/player_level.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

namespace {
// Fills the home panel from the profile and places the chosen character on it. on_start runs the
// whole setup once, while the bound operations let the scene repeat single parts, such as the
// experience check or the gem counter. Characters is one shared parent with a child per character,
// and the saved choice is the child's index.
const ka::vec3 kShowcaseSpot{-232, -207, -93};
constexpr float kShowcaseScale = 500;

// Valid indexes run from 0 to one below the child count. Others, or a missing parent, are logged
// and give nullptr, which callers must check.
ka::Object* character(ka::Object* characters, int index) {
    if (!characters || index < 0 || static_cast<std::size_t>(index) >= characters->child_count()) {
        ka::log::error("showcase: no character " + std::to_string(index) + " to show");
        return nullptr;
    }
    return characters->child(static_cast<std::size_t>(index));
}
}  // namespace

void MenuManager::bind(ka::Binding& b) {
    b.field("Characters", Characters);
    b.field("Gemtxt", Gemtxt);
    b.field("LevelPlayer", LevelPlayer);
    b.field("Cuptxt", Cuptxt);
    b.field("listUplevel", listUplevel);
    b.field("TxtExp", TxtExp);
    b.field("barExp", barExp);
    b.field("Smoke", Smoke);
    b.operation("CheckExp", [this](const ka::OpArg&) { CheckExp(); });
    b.operation("SetOnEnable", [this](const ka::OpArg&) { SetOnEnable(); });
    b.operation("_Disable", [this](const ka::OpArg&) { _Disable(); });
    b.operation("GetReward", [this](const ka::OpArg& a) { GetReward(a.as_int()); });
    b.operation("reGem", [this](const ka::OpArg&) { reGem(); });
}

void MenuManager::on_start() {
    SetOnEnable();
    CheckExp();
    Profile p = Profile::of(world());
    LevelPlayer->text = std::to_string(p.get(keys::LevelPlayer));
    Cuptxt->text = std::to_string(p.get(keys::Cup));
}

void MenuManager::SetOnEnable() {
    Profile p = Profile::of(world());
    IndexCharacters = p.get(keys::ChooseCharacters);
    const std::string today = world().require<ka::Clock>().now().month_day_year();
    if (p.get(keys::ADAY) != today) {
        // The first visit of the day opens the daily reward over the showcase.
        Characters->set_active(false);
        // Stored at once, so a later call on the same day takes the other branch and shows the
        // showcase.
        p.set(keys::ADAY, today);
    } else {
        Characters->set_active(true);
    }
    // The child is switched on even while its parent is hidden, so the character is there as soon
    // as Characters is shown again.
    if (ka::Object* chosen = character(Characters, IndexCharacters)) chosen->set_active(true);
    Characters->set_parent(&object(), /*keep_world_pose=*/false);
    Characters->transform.set_local_position(kShowcaseSpot);
    Characters->transform.set_local_scale(ka::vec3{kShowcaseScale});
    if (Smoke) Smoke->set_active(false);
}

// Looks up the choice at the moment of the call, so it must run before a new choice is saved if
// the old character is to be hidden.
void MenuManager::_Disable() {
    if (ka::Object* chosen = character(Characters, Profile::of(world()).get(keys::ChooseCharacters)))
        chosen->set_active(false);
}

void MenuManager::CheckExp() {
    // Cleared first, so -1 remains when this check finds no new level.
    gemreward = -1;
    Profile p = Profile::of(world());
    const LevelCheck check = checkLevelPlayer(p, listUplevel);
    if (check.levelled_up) {
        gemreward = check.gemreward();
        reGem();
    }
    const int level = check.level;
    LevelPlayer->text = std::to_string(level);
    // Read after the level check, which works on the same profile, so the text shows the
    // experience as the check left it.
    const int exp = p.get(keys::Exp);
    // Guards both the table lookup and the division. With 200 needed and 50 earned the text is
    // 50/200 and the bar a quarter full; an unknown level gives 50/0 and a full bar.
    const bool known = level >= 0 && static_cast<std::size_t>(level) < listUplevel.size() &&
                       listUplevel[static_cast<std::size_t>(level)] > 0;
    const int needed = known ? listUplevel[static_cast<std::size_t>(level)] : 0;
    TxtExp->text = std::to_string(exp) + "/" + std::to_string(needed);
    // A level past the table's end shows a full bar rather than dividing by nothing.
    barExp->set_fill_amount(known ? static_cast<float>(exp) / static_cast<float>(needed) : 1.f);
}

void MenuManager::GetReward(int index) {
    Profile p = Profile::of(world());
    // The namespace is spelled out because this method's own name hides the free function.
    const LevelReward paid = knockabout::GetReward(p, index);
    // A character reward takes precedence and stores its showcase value; otherwise the gem amount
    // is kept, or -1 when neither was paid.
    gemreward = paid.character >= 0 ? paid.showcase : (paid.gems > 0 ? paid.gems : -1);
    reGem();
}

void MenuManager::reGem() { tween_gem_counter(world(), *Gemtxt, Profile::of(world()).get(keys::Gem)); }

}  // namespace knockabout
