// The lobby's fields, its entry by mode and round, its countdowns, the level check and every way out.
#include "game/lobby/FloadingManager.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/animator.hpp"
#include "game/lobby/shown.hpp"
#include "game/profile/countdowns.hpp"
#include "game/profile/player_level.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

using lobby::show;

// Runs the lobby between rounds. The saved GamePlay mode and Round decide what is seen: on_enable
// prepares the field or panel and on_start fills in the results, both branching on the same two
// keys, so a change to one branch needs its match in the other. Two countdowns are loaded on
// enable, ticked every frame and written back on pause, on quit and before another scene takes
// over. Each way out goes through LoadScene, whose async member doubles as the mark that a load is
// under way. PoseCharacter stands apart and fires a trigger on an animator found under a
// character, if there is one.
void PoseCharacter(ka::Object* character, const std::string& trigger) {
    if (!character) return;
    if (auto* animator = character->get_in_children<ka::Animator>()) animator->set_trigger(trigger);
}

void FloadingManager::bind(ka::Binding& b) {
    b.field("BtnPlayerEndGame", BtnPlayerEndGame);
    b.field("ChampionBox", ChampionBox);
    b.field("Nametxt", Nametxt);
    b.field("random_mode", random_mode);
    b.field("UIrandom_mode", UIrandom_mode);
    b.field("select_mode", select_mode);
    b.field("UIselect_mode", UIselect_mode);
    b.field("GemSelect", GemSelect);
    b.field("ExpSelect", ExpSelect);
    b.field("CupSelect", CupSelect);
    b.field("btNClaim", btNClaim);
    b.field("BtnNextLevel", BtnNextLevel);
    b.field("champion", champion);
    b.field("uichampion", uichampion);
    b.field("GemChampion", GemChampion);
    b.field("ExpChampion", ExpChampion);
    b.field("CupChampion", CupChampion);
    b.field("Poschampion", Poschampion);
    b.field("ListGround", ListGround);
    b.field("HumanList", HumanList);
    b.field("txtcountHuman", txtcountHuman);
    b.field("extermination", extermination);
    b.field("Loading", Loading);
    b.field("LoadingImage", LoadingImage);
    b.field("ListGroundSelect_Mode", ListGroundSelect_Mode);
    b.field("listUplevel", listUplevel);
    b.field("txtLevel", txtLevel);
    b.field("ClaimChampion", ClaimChampion);
    b.field("ClaimSelectMode", ClaimSelectMode);
    b.field("efectChampion", efectChampion);
    b.field("bOXdANCE", bOXdANCE);
    b.field("ListRewardHuman", ListRewardHuman);
    b.field("txtloading", txtloading);
    b.field("RatePannel", RatePannel);
    b.field("ChampionBox3", ChampionBox3);
    // The one operation that reads its argument, the index of the scene to open.
    b.operation("Select_Map", [this](const ka::OpArg& a) { Select_Map(a.as_int()); });
    b.operation("Select_MaprEPLAY", [this](const ka::OpArg&) { Select_MaprEPLAY(); });
    b.operation("BtnNextMapSelect", [this](const ka::OpArg&) { BtnNextMapSelect(); });
    b.operation("GetEndGame", [this](const ka::OpArg&) { GetEndGame(); });
    b.operation("Claimx2", [this](const ka::OpArg&) { Claimx2(); });
}

void FloadingManager::on_create() {
    // The last scene index BtnNextMapSelect moves on to before it wraps.
    IndexMapBee = 11;
    TotalMapUnlock = 10;
    // Seconds the loading bar takes to fill. LoadScene divides by it, so it must stay above zero.
    timer = 2;
}

void FloadingManager::on_enable() {
    Profile p = Profile::of(world());
    // Loaded ahead of the mode check, since mode 0 returns early and on_frame ticks these values
    // in every mode.
    countdowns::load(p, timeToDisplay, timeToSpin);
    countFinish = 0;
    if (p.get(keys::GamePlay) == 0) {
        SetUpSelectModeStage();
        return;
    }
    show(random_mode);
    show(UIrandom_mode);
    const int round = p.get(keys::Round);
    if (round == 0) {
        countHuman = 32;
        RebuildAndCarryOver(32);
    } else if (round == 1) {
        countHuman = 16;
        RebuildAndCarryOver(16);
        // Only 16 remain in round 1, so the slots from index 16 up are hidden. The loop is held by
        // the real list size as well, as a scene may fill in fewer slots than kFieldSlots.
        for (int j = 16; j < kFieldSlots && j < static_cast<int>(ListGround.size()); ++j) show(ListGround[j], false);
    } else {
        show(champion);
        show(random_mode, false);
        show(UIrandom_mode, false);
    }
}

void FloadingManager::on_start() {
    Profile p = Profile::of(world());
    if (Nametxt) Nametxt->text = p.get(keys::Name);
    if (txtLevel) txtLevel->text = std::to_string(p.get(keys::LevelPlayer));
    if (p.get(keys::GamePlay) == 0) {
        ShowSelectModeResults();
        return;
    }
    const int round = p.get(keys::Round);
    if (round != 0 && round != 1) {
        ShowChampionResults();
        return;
    }
    if (round == 1) checkLevelPlayer();
    ShowCountHuman();
    start(RemoveHuman());
}

void FloadingManager::on_frame() {
    Profile p = Profile::of(world());
    countdowns::tick(p, timeToDisplay, timeToSpin, time().delta);
}

void FloadingManager::on_disable() {
    // The scene is being torn down: only the profile side of the check, none of its display.
    Profile p = Profile::of(world());
    // The qualified name picks the free function; the member of the same name would also write to
    // the reward and level displays.
    knockabout::checkLevelPlayer(p, listUplevel);
}

void FloadingManager::on_app_pause(bool paused) {
    if (!paused) return;
    checkLevelPlayer();
    // A mobile system may end a paused app without a quit call, so the countdowns are stored here
    // as well as on quit.
    SaveCountdowns();
}

void FloadingManager::on_app_quit() {
    checkLevelPlayer();
    SaveCountdowns();
}

// Keeps the save and the clock stamp together, so that pause, quit and scene change all leave both
// up to date.
void FloadingManager::SaveCountdowns() {
    Profile p = Profile::of(world());
    countdowns::save(p, timeToDisplay, timeToSpin);
    countdowns::stamp(p, world().require<ka::Clock>());
}

// ---- the level check ------------------------------------------------------------------------------

void FloadingManager::checkLevelPlayer() {
    Profile p = Profile::of(world());
    const LevelCheck c = knockabout::checkLevelPlayer(p, listUplevel);
    if (c.levelled_up) ShowReward(c.reward);
    // Read again after the check, so a level gained in it is the one displayed.
    if (txtLevel) txtLevel->text = std::to_string(p.get(keys::LevelPlayer));
}

void FloadingManager::ShowReward(const LevelReward& reward) {
    const auto k = static_cast<std::size_t>(reward.showcase);
    // The sign is tested on the original value because -1 turns into a huge number once cast to
    // size_t. An index beyond the list or an empty slot shows no character, while the gem text
    // below is still written.
    if (reward.showcase >= 0 && k < ListRewardHuman.size() && ListRewardHuman[k]) {
        ka::Handle<ka::Object> shown(ListRewardHuman[k]);
        ListRewardHuman[k]->set_active(true);
        ListRewardHuman[k] = nullptr;  // it is gone after its three seconds
        // The timer holds a handle, so a character destroyed within the three seconds is skipped
        // rather than destroyed twice.
        invoke_after(3, [this, shown] {
            if (ka::Object* o = shown.get()) world().destroy(*o);
        });
    }
    // Display only: with gem at 50 and a reward of 20 it reads "+70", and gem itself stays 50.
    if (GemChampion) GemChampion->text = "+" + std::to_string(gem + reward.gems);
}

// ---- leaving the lobby ----------------------------------------------------------------------------

void FloadingManager::Select_Map(int index) {
    if (async) return;  // one way out per visit: a second tap while loading changes nothing
    show(Loading);
    if (LoadingImage) LoadingImage->set_fill_amount(0);
    start(LoadScene(index));
}

void FloadingManager::Select_MaprEPLAY() { Select_Map(Profile::of(world()).get(keys::MapChange)); }

void FloadingManager::BtnNextMapSelect() {
    // Has to come before MapChange is moved on, or a second tap during loading would skip a map.
    if (async) return;
    show(Loading);
    if (LoadingImage) LoadingImage->set_fill_amount(0);
    Profile p = Profile::of(world());
    int next = p.get(keys::MapChange) + 1;
    // From 5 the next is 6; from 11 it would be 12, which is past IndexMapBee, so the round starts
    // again at 2.
    if (next > IndexMapBee) next = 2;
    // Stored before loading, so Select_MaprEPLAY opens this same map later.
    p.set(keys::MapChange, next);
    start(LoadScene(next));
}

ka::Sequence FloadingManager::LoadScene(int index) {
    Profile p = Profile::of(world());
    p.set(keys::Win, 0);
    async = world().require<ka::SceneManager>().load_async(index);
    if (!async) {
        // Not a scene of this game: stay in the lobby with its buttons rather than behind a full bar.
        ka::log::error("the lobby cannot open scene " + std::to_string(index));
        show(Loading, false);
        co_return;
    }
    while (LoadingImage && LoadingImage->fill_amount() < 1) {
        // The bar follows the clock, not the real progress of the load: at 0.02 s a frame and a
        // timer of 2 each frame adds 0.01, full after about 100 frames. Without a LoadingImage the
        // loop is skipped and the scene may open at once.
        LoadingImage->set_fill_amount(LoadingImage->fill_amount() + time().delta / timer);
        if (txtloading)
            txtloading->text =
                std::to_string(static_cast<int>(std::floor(LoadingImage->fill_amount() * 100))) + "%";
        co_await ka::next_frame();
    }
    // Must precede the activation, which ends this lobby; on_disable runs the level check but does
    // not save the countdowns.
    SaveCountdowns();
    async->allow_scene_activation = true;
}

}  // namespace knockabout
