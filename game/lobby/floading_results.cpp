// The results screens at the end of a game: the select-mode podium or champion stage, the eliminated
// player's stage, the battle champion; their payouts, the map unlock, the rating prompt and the
// doubled payout of a rewarded advert.
#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/adverts.hpp"
#include "engine/scene/builder.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/bots/AI.hpp"
#include "game/lobby/FloadingManager.hpp"
#include "game/lobby/shown.hpp"
#include "game/profile/profile.hpp"
#include "game/race/sounds.hpp"

namespace knockabout {

using lobby::show;

namespace {
// Stages each end screen, then fixes its reward, saves it and shows it. The figures on the podium
// and on the champion stage are built through PutCharacter. The results methods set gem, exp and
// cup before calling PayOut, and CompleteMethod reads gem and exp again when a rewarded advert
// ends, so they must keep the last payout until then. HumanEndGame holds the figure on the
// champion stage, which lets GetEndGame remove it before the player's own figure takes its place.
void set_text(ka::Text* t, int amount) {
    if (t) t->text = "+" + std::to_string(amount);
}
constexpr int kPodiumPlaces = 3;
// A character model's height at scale 1, metres.
constexpr float kFigureHeight = 1.85f;
// Room for the tallest hats above a head, at scale 1.
constexpr float kHatRoom = 0.25f;
}  // namespace

// ---- staging --------------------------------------------------------------------------------------

void FloadingManager::PlaceCamera() {
    if (ka::Object* cam = world().find_with_tag("MainCamera")) {
        cam->transform.set_position(kResultsCamera);
        cam->transform.set_euler({0, 0, 0});
    }
}

void FloadingManager::ShowChampionStage() {
    show(champion);
    if (champion) champion->transform.set_position(kStagePosition);
}

// Builds a figure from its index in HumanList, with a half turn about the vertical axis. The
// result is null for an index outside the list or when nothing was instantiated, so callers test
// it before use.
ka::Object* FloadingManager::PutCharacter(int character, ka::Object& spot, float scale, ka::Object* parent) {
    if (character < 0 || static_cast<std::size_t>(character) >= HumanList.size()) {
        ka::log::error("the lobby has no character " + std::to_string(character) + " to show");
        return nullptr;
    }
    ka::Object* copy = world().require<ka::SceneBuilder>().instantiate(
        HumanList[static_cast<std::size_t>(character)], spot.transform.position(), ka::euler_degrees({0, 180, 0}),
        parent);
    if (!copy) return nullptr;
    copy->transform.set_local_scale(ka::vec3(scale));
    // Lobby characters are figures on show, not racers: their bot controller stays off, and their name
    // tag and flag move up with the taller figure.
    if (AI* ai = copy->get<AI>()) {
        ai->set_enabled(false);
        if (ai->Name) {
            // At scale 5 this gives (1.85 + 0.25) * 5 + 0.3 = 10.8, at scale 2.5 it gives 5.55.
            const float above_head = (kFigureHeight + kHatRoom) * scale + 0.3f;
            ai->Name->offset = {0, above_head, 0};
            // The text grows half as fast as the figure: scale 5 multiplies its size by 3, scale
            // 2.5 by 1.75.
            ai->Name->size *= 0.5f * (1 + scale);
            ka::Object& label = ai->Name->object();
            // The flag is the label's first child. Its position is local, so the height is divided
            // by the scale to undo the figure's own scaling.
            if (label.child_count() > 0)
                label.child(0)->transform.set_local_position({0, (above_head + 1.4f * ai->Name->size) / scale, 0});
        }
    }
    return copy;
}

void FloadingManager::FaceCamera(ka::Object& character) {
    ka::Object* cam = world().find_with_tag("MainCamera");
    if (!cam) return;
    const ka::vec3 at = character.transform.position();
    ka::vec3 to = cam->transform.position() - at;
    // Without the height difference the figure turns only about the vertical axis and does not
    // tilt towards a higher camera.
    to.y = 0;
    // A zero vector cannot be normalised, so a figure straight below or above the camera keeps its
    // rotation.
    if (glm::length(to) > 1e-4f) character.transform.set_rotation(ka::look_rotation(glm::normalize(to)));
}

void FloadingManager::HideLabel(ka::Object& character) {
    if (AI* ai = character.get<AI>(); ai && ai->Name) ai->Name->object().set_active(false);
}

void FloadingManager::PutPodium(int places, bool smaller_third) {
    Profile p = Profile::of(world());
    // The smallest of the three limits wins: 5 finishers with 3 places and 2 spots in the scene
    // give 2 figures.
    places = std::min({places, kPodiumPlaces, static_cast<int>(ListGroundSelect_Mode.size())});
    for (int k = 0; k < places; ++k) {
        ka::Object* spot = ListGroundSelect_Mode[static_cast<std::size_t>(k)];
        if (!spot) continue;
        // Champion(k) holds a field slot, not a character. The character shown comes from
        // IndexHuman of that slot.
        const int slot = p.get(keys::Champion(k));
        const float scale = k == 2 && smaller_third ? 4.f : 5.f;
        if (ka::Object* c = PutCharacter(p.get(keys::IndexHuman(slot)), *spot, scale, spot)) {
            HideLabel(*c);
            FaceCamera(*c);
            PoseCharacter(c, k == 0 ? "Victory" : "Idle");
        }
    }
}

void FloadingManager::PutPlayerOnStage(float scale) {
    // Cleared first, so that a missing stage or character leaves null here and not the pointer to
    // an earlier figure.
    HumanEndGame = nullptr;
    if (!Poschampion) return;
    Profile p = Profile::of(world());
    if (ka::Object* c = PutCharacter(p.get(keys::ChooseCharacters), *Poschampion, scale, Poschampion)) {
        HideLabel(*c);
        FaceCamera(*c);
        HumanEndGame = c;
    }
}

void FloadingManager::PayOut() {
    Profile p = Profile::of(world());
    // The amounts are added to the saved totals, so every further call pays them out once more.
    p.add(keys::Gem, gem);
    p.add(keys::Exp, exp);
    p.add(keys::Cup, cup);
}

// ---- select mode ----------------------------------------------------------------------------------

void FloadingManager::SetUpSelectModeStage() {
    Profile p = Profile::of(world());
    const bool survival_map = p.get(keys::MapChange) == IndexMapBee;
    // The podium faces where the results camera stands.
    PlaceCamera();
    if (p.get(keys::Win) == 1) {
        const int places = p.get(keys::IndexFinishSelectMode);
        // A win with a single finisher, or on the map IndexMapBee, goes to the champion stage.
        // Other wins show the podium and return early.
        if (places == 1 || survival_map) {
            ShowChampionStage();
            show(efectChampion);
        } else {
            show(select_mode);
            if (places == 2) show(ChampionBox3, false);
            if (places >= 1) PutPodium(places, /*smaller_third=*/true);
            show(UIselect_mode);
            return;
        }
    } else if (!survival_map) {
        show(select_mode);
        // The three finishers; a race decided with fewer (the player fell out) shows only those.
        const int places = std::min(p.get(keys::IndexFinishSelectMode), kPodiumPlaces);
        if (places == 2) show(ChampionBox3, false);
        PutPodium(places, /*smaller_third=*/false);
        show(UIselect_mode);
        return;
    } else {
        ShowChampionStage();
    }
    // Only the champion stage branches get here, since both podium branches have returned.
    PutPlayerOnStage(5);
    if (HumanEndGame) PoseCharacter(HumanEndGame, p.get(keys::Win) == 1 ? "Victory" : "Idle");
    show(UIselect_mode);
}

void FloadingManager::ShowSelectModeResults() {
    Profile p = Profile::of(world());
    start(TimeBoxDance());
    PlaceCamera();
    if (p.get(keys::Win) == 1) {
        // The win has to be counted before the prompt is tested, because the test reads the new
        // count.
        CheckRateGame();
        ShowRatePromptIfDue();
        show(BtnNextLevel);
        // Only a win on the map right after the saved number moves it on. With ListMapSelect at 3,
        // winning map 4 makes it 4, while winning map 2 again changes nothing. The number stops
        // growing at TotalMapUnlock.
        if (p.get(keys::MapChange) == p.get(keys::ListMapSelect) + 1 && p.get(keys::ListMapSelect) < TotalMapUnlock)
            p.add(keys::ListMapSelect, 1);
        cup = 10;
        gem = 5;
    } else {
        cup = 0;
        gem = 0;
    }
    exp = 100;
    PayOut();
    set_text(GemSelect, gem);
    set_text(ExpSelect, exp);
    set_text(CupSelect, cup);
    show(btNClaim);
}

// ---- battle ---------------------------------------------------------------------------------------

void FloadingManager::ShowEliminatedResults() {
    if (ChampionBox) ChampionBox->transform.set_position(kStagePosition);
    show(efectChampion);
    PlaceCamera();
    show(champion);
    show(uichampion);
    show(UIrandom_mode, false);
    HumanEndGame = nullptr;
    if (Poschampion) {
        Profile p = Profile::of(world());
        if (ka::Object* c = PutCharacter(p.get(keys::ChooseCharacters), *Poschampion, 5, Poschampion)) {
            HideLabel(*c);  // it keeps its half turn towards the camera
            HumanEndGame = c;
        }
    }
    Profile p = Profile::of(world());
    exp = 100;
    // Going out in round 0 earns experience only. In later rounds 10 cups and 5 gems come on top.
    if (p.get(keys::Round) == 0) cup = gem = 0;
    else {
        cup = 10;
        gem = 5;
    }
    PayOut();
    set_text(GemChampion, gem);
    set_text(ExpChampion, exp);
    set_text(CupChampion, cup);
    checkLevelPlayer();
}

void FloadingManager::ShowChampionResults() {
    Profile p = Profile::of(world());
    show(efectChampion);
    PlaceCamera();
    // The winner's field slot, which is the key for its character, name and flag alike.
    const int w = p.get(keys::Champion(0));
    HumanEndGame = nullptr;
    if (Poschampion)
        if (ka::Object* c = PutCharacter(p.get(keys::IndexHuman(w)), *Poschampion, 5, Poschampion)) {
            SetLabel(*c, p.get(keys::IndexHumanName(w)), p.get(keys::IndexHumanflag(w)));
            FaceCamera(*c);
            PoseCharacter(c, "Victory");
            HumanEndGame = c;
        }
    show(random_mode, false);
    show(champion);
    show(uichampion, false);
    show(UIrandom_mode, false);
    if (p.get(keys::Win) == 1) {
        exp = 300;
        cup = 30;
        gem = 20;
        CheckRateGame();
        ShowRatePromptIfDue();
    } else {
        exp = 200;
        cup = 20;
        gem = 10;
    }
    PayOut();
    set_text(GemChampion, gem);
    set_text(ExpChampion, exp);
    set_text(CupChampion, cup);
    checkLevelPlayer();
    start(TimeShowbTPlayerEndGame());
    start(TimeBoxDance());
}

ka::Sequence FloadingManager::TimeShowbTPlayerEndGame() {
    co_await ka::wait_seconds(2);
    show(BtnPlayerEndGame);
}

void FloadingManager::GetEndGame() {
    show(BtnPlayerEndGame, false);
    if (!ChampionBox) return;
    auto& tweens = world().require<ka::TweenSystem>();
    // The move takes a second, in which this component may go away. The handle then gives null and
    // the callback stops.
    ka::Handle<FloadingManager> self(this);
    tweens.move(*ChampionBox, {1.35f, -15, -3}, 1).on_complete([self, &tweens] {
        FloadingManager* m = self.get();
        if (!m) return;
        // The old figure must go before PutPlayerOnStage runs, as that call overwrites the only
        // pointer to it kept here.
        if (m->HumanEndGame) m->world().destroy(*m->HumanEndGame);
        m->HumanEndGame = nullptr;
        // The box is moved across while it is down at -15, then rises to -2.5 with the player's
        // figure on it.
        m->ChampionBox->transform.set_position({-4.5f, -15, 5});
        tweens.move(*m->ChampionBox, {-4.5f, -2.5f, 5}, 1);
        show(m->uichampion);
        m->PutPlayerOnStage(9);
        PoseCharacter(m->HumanEndGame, "Victory");
        m->start(m->TimeBoxDance());
    });
}

// ---- wins, rating prompt, doubled payout ----------------------------------------------------------

void FloadingManager::CheckRateGame() {
    Profile p = Profile::of(world());
    // The count stops at 5: a value of 4 still becomes 5, and 5 stays.
    if (p.get(keys::TotalWinRate) <= 4) p.add(keys::TotalWinRate, 1);
}

void FloadingManager::ShowRatePromptIfDue() {
    Profile p = Profile::of(world());
    // After CheckRateGame has run, counts 1 to 4 show nothing and 5 % 5 == 0 shows the panel.
    // Since the count then stays at 5, later wins show it too until Rate5Star is no longer 0.
    if (p.get(keys::TotalWinRate) % 5 == 0 && p.get(keys::Rate5Star) == 0) show(RatePannel);
}

void FloadingManager::Claimx2() {
    sounds::play(sounds::Clip::Click);
    // One video at a time, and none once the payout was doubled.
    if (advert_showing_ || doubled_) return;
    // Set before the advert is requested and cleared in CompleteMethod, so further taps in between
    // do nothing but click.
    advert_showing_ = true;
    ka::Handle<FloadingManager> self(this);
    world().require<ka::AdvertService>().show_rewarded([self](bool completed, const std::string& advertiser) {
        if (FloadingManager* m = self.get()) m->CompleteMethod(completed, advertiser);
    });
}

void FloadingManager::CompleteMethod(bool completed, const std::string& advertiser) {
    ka::log::info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
    // Cleared ahead of the early return, so a video that was closed too soon can be started again.
    advert_showing_ = false;
    if (!completed || doubled_) return;
    doubled_ = true;
    Profile p = Profile::of(world());
    // The first payout is already saved, so adding the same amount once more doubles it. A battle
    // win with 20 gems saves another 20, and the text then reads +40. Cups are not doubled.
    p.add(keys::Gem, gem);
    p.add(keys::Exp, exp);
    gem *= 2;
    exp *= 2;
    // Picks the texts of the screen in use: the champion texts in a battle, the select-mode texts
    // when GamePlay is 0.
    const bool battle = p.get(keys::GamePlay) != 0;
    set_text(battle ? GemChampion : GemSelect, gem);
    set_text(battle ? ExpChampion : ExpSelect, exp);
    show(ClaimChampion, false);
    show(ClaimSelectMode, false);
    checkLevelPlayer();
}

}  // namespace knockabout
