// Between battle rounds: the field rebuilt from the saved roster, the qualifiers carried over into the
// first slots, the eliminated dropped one by one, and the next round's map.
#include <string>

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/builder.hpp"
#include "game/accessibility/accessibility.hpp"
#include "game/bots/AI.hpp"
#include "game/lobby/FloadingManager.hpp"
#include "game/lobby/shown.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

using lobby::show;

// Moves a battle from one round to the next. RebuildAndCarryOver builds the field, packs the
// qualifiers into the first saved slots and lists the others in Listextermination. RemoveHuman
// then empties that list in random order, with one TimeRemoveHuman running for each entry, and
// ends in TimePlayAgain for a player who is through or in the results for one who is out.
// Listextermination and field_ both go by the old field slots, not by the packed ones.
void FloadingManager::RebuildAndCarryOver(int slots) {
    Profile p = Profile::of(world());
    // Slots without a figure stay null. The loop below writes field_[j], so slots must not be
    // larger than kFieldSlots.
    field_.assign(static_cast<std::size_t>(kFieldSlots), nullptr);
    for (int j = 0; j < slots; ++j) {
        const int character = p.get(keys::IndexHuman(j));
        if (j < static_cast<int>(ListGround.size()) && ListGround[j]) {
            if (ka::Object* copy = PutCharacter(character, *ListGround[j], 2.5f)) {
                SetLabel(*copy, p.get(keys::IndexHumanName(j)), p.get(keys::IndexHumanflag(j)));
                field_[static_cast<std::size_t>(j)] = copy;
            }
        }
        // countFinish never passes j, so this never overwrites a slot still to be read.
        if (p.get(keys::IndexHumanFinish(j)) != 0) {
            // The player's index moves along with the entry. If slots 0, 2 and 5 qualify, they
            // become 0, 1 and 2, and a player in slot 5 gets index 2.
            if (j == p.get(keys::IndexPlayer)) p.set(keys::IndexPlayer, countFinish);
            p.set(keys::IndexHuman(countFinish), character);
            p.set(keys::IndexHumanName(countFinish), p.get(keys::IndexHumanName(j)));
            p.set(keys::IndexHumanflag(countFinish), p.get(keys::IndexHumanflag(j)));
            countFinish += 1;
        } else {
            Listextermination.push_back(j);
        }
    }
}

void FloadingManager::SetLabel(ka::Object& character, const std::string& name, const std::string& flag) {
    AI* ai = character.get<AI>();
    if (!ai || !ai->Name) return;
    ai->Name->text = name;
    ka::Object& label = ai->Name->object();
    // The flag is drawn on the label's first child, so a label without children shows the name
    // only.
    if (label.child_count() == 0) return;
    // A racer whose country is not known yet (the player before the first lookup) carries no flag.
    if (auto* quad = label.child(0)->get<ka::MeshRenderer>())
        quad->material().set_texture(flag.empty() ? nullptr : world().require<ka::Resources>().texture("flag/" + flag));
}

void FloadingManager::MarkResult(ka::Object* character, bool qualified) {
    if (!character || !accessibility(world()).colour_safe_cues) return;
    AI* ai = character->get<AI>();
    if (!ai || !ai->Name) return;
    // The mark goes in front of the current text, so a second call for the same character would
    // add a second mark.
    ai->Name->text = (qualified ? "\u2714 " : "\u2716 ") + ai->Name->text;
}

void FloadingManager::ShowCountHuman() {
    if (txtcountHuman) txtcountHuman->text = std::to_string(countHuman) + " restantes";
}

ka::Sequence FloadingManager::RemoveHuman() {
    co_await ka::wait_seconds(2);
    while (!Listextermination.empty()) {
        const int position = random().range(0, static_cast<int>(Listextermination.size()));
        // The position is drawn before this wait, so nothing else may change the list while it
        // runs.
        co_await ka::wait_seconds(random().range(0.f, 1.f));
        start(TimeRemoveHuman(position));  // reads its slot at once
        Listextermination.erase(Listextermination.begin() + position);
    }
    Profile p = Profile::of(world());
    if (p.get(keys::Win) == 1) {
        CheckRateGame();
        start(TimePlayAgain());
        co_return;
    }
    // The last drop may still wait up to 1.5 seconds. The field is hidden 3 seconds after it was
    // started, when the tile has already been released.
    co_await ka::wait_seconds(1);
    start(TimeBoxDance());
    co_await ka::wait_seconds(2);
    show(random_mode, false);
    co_await ka::wait_seconds(0.2);
    ShowEliminatedResults();
}

ka::Sequence FloadingManager::TimeRemoveHuman(int index) {
    const int slot = Listextermination[static_cast<std::size_t>(index)];
    co_await ka::wait_seconds(random().range(0.8f, 1.5f));
    // The count goes down before the tile is looked up, so it stays right even for a slot without
    // a tile.
    countHuman -= 1;
    ShowCountHuman();
    if (slot >= static_cast<int>(ListGround.size()) || !ListGround[slot] || ListGround[slot]->child_count() == 0)
        co_return;
    ka::Object* tile = ListGround[slot]->child(0);
    if (auto* body = tile->get<ka::Body>()) {
        body->set_use_gravity(true);
        // A kinematic body ignores gravity, so both settings are needed for the tile to fall.
        body->set_kinematic(false);
    }
    if (auto* renderer = tile->get<ka::MeshRenderer>())
        renderer->material().set_texture(world().require<ka::Resources>().texture(extermination));
    if (slot < static_cast<int>(field_.size())) {
        PoseCharacter(field_[static_cast<std::size_t>(slot)], "Spin");
        MarkResult(field_[static_cast<std::size_t>(slot)], false);
        field_[static_cast<std::size_t>(slot)] = nullptr;  // no longer standing
    }
}

ka::Sequence FloadingManager::TimeBoxDance() {
    co_await ka::wait_seconds(0.5);
    show(bOXdANCE);
    co_await ka::wait_seconds(0.5);
    show(bOXdANCE, false);
}

ka::Sequence FloadingManager::TimePlayAgain() {
    Profile p = Profile::of(world());
    int map;
    // The upper bound is exclusive: with IndexMapBee at 11 the draw gives 2 to 10, never 11. It
    // repeats until the map differs from the last one, so the range must hold at least two maps.
    do map = random().range(2, IndexMapBee);
    while (map == p.get(keys::Map));
    p.set(keys::Map, map);
    // The qualifiers still standing celebrate while the next round gets ready.
    for (ka::Object* character : field_) {
        if (!character) continue;
        PoseCharacter(character, "Victory");
        MarkResult(character, true);
    }
    start(TimeBoxDance());
    co_await ka::wait_seconds(8);
    const int round = p.get(keys::Round);
    // Round 0 leads to round 1 on the map drawn above. Round 1 leads to round 2, which replaces
    // the drawn map with IndexMapBee and saves it again.
    if (round == 0) {
        p.set(keys::Round, 1);
    } else if (round == 1) {
        p.set(keys::Round, 2);
        map = IndexMapBee;
        p.set(keys::Map, map);
    }
    Select_Map(map);
}

}  // namespace knockabout
