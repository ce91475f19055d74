// The race referee.
#include "game/race/CanvasGamePlayManager.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/clock.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/profile/countdowns.hpp"
#include "game/race/sounds.hpp"

namespace knockabout {

using sounds::Clip;

namespace {
// Keeps the score of one race and turns it into a result. on_enable picks the count and the quota
// from the profile's mode and round; FinishLine and Win then count up toward the quota, while
// Death counts down from 8 toward one racer left. They share CountFinish and win: once win is set,
// later finishes do not bring up the elimination popup. A decided round starts LoadSceneWait,
// which saves the gift and spin countdowns and opens the lobby. Between those events on_frame runs
// the countdowns and keeps the waiting panel in step with the popups.
constexpr int kStartupScene = 0;
constexpr const char* kLobbyScene = "Floating";
constexpr double kHandOverSeconds = 5;

void show(ka::Object* o) {
    if (o) o->set_active(true);
}
}  // namespace

void CanvasGamePlayManager::bind(ka::Binding& b) {
    b.field("TxtCountFinish", TxtCountFinish);
    b.field("BoxStop", BoxStop);
    b.field("popupFinish", popupFinish);
    b.field("popupQualified", popupQualified);
    b.field("popupeliminated", popupeliminated);
    b.field("popupEndGame", popupEndGame);
    b.field("BoxChamPion", BoxChamPion);
    b.field("Waiting", Waiting);
    b.field("TxtWaitingCount", TxtWaitingCount);
    b.operation("_pause", [this](const ka::OpArg&) { _pause(); });
    b.operation("_play", [this](const ka::OpArg&) { _play(); });
    b.operation("Scene_Main", [this](const ka::OpArg&) { Scene_Main(); });
}

void CanvasGamePlayManager::on_create() {
    IndexMapBee = 11;
    if (!Instance) Instance = this;
    CountFinish = 0;
    win = false;
}

void CanvasGamePlayManager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

// The count runs from 0 up to 3, 16 or 8 places, or on a survival map from 8 down to 1. The
// starting 0 comes from on_create, since the finish-line branches set the quota alone.
void CanvasGamePlayManager::on_enable() {
    Profile p = Profile::of(world());
    countdowns::load(p, timeToDisplay, timeToSpin);
    if (p.get(keys::GamePlay) == 0) {
        p.set(keys::IndexFinishSelectMode, 0);
        if (p.get(keys::MapChange) == IndexMapBee) {
            CountFinish = 8;
            totalFinish = 1;
        } else {
            totalFinish = 3;
        }
    } else {
        const int round = p.get(keys::Round);
        if (round == 0) totalFinish = 16;
        else if (round == 1) totalFinish = 8;
        else {
            CountFinish = 8;
            totalFinish = 1;
        }
    }
    ShowCount();
}

void CanvasGamePlayManager::ShowCount() {
    if (TxtCountFinish) TxtCountFinish->text = std::to_string(CountFinish) + "|" + std::to_string(totalFinish);
}

void CanvasGamePlayManager::FinishLine(int index) {
    Profile p = Profile::of(world());
    // CountFinish is still the zero-based rank here, so this must come before the increment: with
    // two racers in, index goes to Champion(2) and the count becomes 3.
    if (CountFinish <= 2) {
        p.add(keys::IndexFinishSelectMode, 1);
        p.set(keys::Champion(CountFinish), index);
    }
    CountFinish += 1;
    // A finisher past the quota gets no finish mark and leaves the display alone: with 16 places,
    // the 17th still reads 16|16.
    if (CountFinish <= totalFinish) {
        p.set(keys::IndexHumanFinish(index), 1);
        ShowCount();
    }
    if (CountFinish >= totalFinish) {
        decided_ = true;
        if (!win) {
            show(popupEndGame);
            show(popupeliminated);
            sounds::play(Clip::Lose);
        }
        show(BoxStop);
        start(LoadSceneWait());
    }
    // Equality, not >=, brings the waiting player's result up once, as the last place is taken.
    if (CountFinish == totalFinish && win) ShowPlayerResult(/*finish_sound=*/false);
}

// Battle rounds 0 and 1 lead to another round, so they show the qualified popup; a later round and
// select mode end with the finish popup.
void CanvasGamePlayManager::ShowPlayerResult(bool finish_sound) {
    Profile p = Profile::of(world());
    const bool battle = p.get(keys::GamePlay) != 0;
    if (battle && p.get(keys::Round) != 0 && p.get(keys::Round) != 1) {
        sounds::play(finish_sound ? Clip::Finish : Clip::Click);
        show(popupFinish);
    } else if (battle) {
        sounds::play(Clip::Win);
        show(popupQualified);
    } else {
        sounds::play(finish_sound ? Clip::Finish : Clip::Click);
        show(popupFinish);
    }
}

void CanvasGamePlayManager::Win() {
    Profile p = Profile::of(world());
    // Counts a first place, so it has to look at CountFinish before it goes up.
    if (CountFinish == 0 && p.get(keys::GamePlay) == 0) p.add(keys::ONTOP1COUNTMODESELECT, 1);
    if (CountFinish <= 2) {
        p.add(keys::IndexFinishSelectMode, 1);
        p.set(keys::Champion(CountFinish), p.get(keys::IndexPlayer));
    }
    CountFinish += 1;
    if (CountFinish <= totalFinish) {
        p.set(keys::Win, 1);
        ShowCount();
    }
    show(popupEndGame);
    win = true;
    // In select mode a podium place is final, so the result shows without waiting for the others.
    // A player in third place also meets the next condition, and two hand-overs run.
    if (totalFinish == 3 && p.get(keys::Win) == 1) {
        sounds::play(Clip::Finish);
        show(popupFinish);
        start(LoadSceneWait());
        show(BoxStop);
    }
    if (CountFinish == totalFinish) {
        decided_ = true;
        ShowPlayerResult(/*finish_sound=*/true);
        start(LoadSceneWait());
        show(BoxStop);
    }
}

// From 8, seven deaths bring the count to 1 and set win, after which further deaths are ignored.
// The player's own death starts the hand-over at whatever count is left.
void CanvasGamePlayManager::Death(int index) {
    if (win) return;
    CountFinish -= 1;
    ShowCount();
    if (CountFinish == 1) {
        decided_ = true;
        win = true;
        start(LoadSceneWait());
        sounds::play(Clip::Finish);
        show(BoxChamPion);
    }
    if (index == kPlayerMarker) start(LoadSceneWait());
}

void CanvasGamePlayManager::_pause() {
    sounds::play(Clip::Click);
    world().time().scale = 0;
    // Back from the pause the race goes on at normal speed.
    world().set_fast_forward(1);
}

void CanvasGamePlayManager::_play() {
    world().time().scale = 1;
    sounds::play(Clip::Click);
}

void CanvasGamePlayManager::Scene_Main() {
    world().time().scale = 1;
    world().set_fast_forward(1);
    if (auto load = world().require<ka::SceneManager>().load_async(kStartupScene)) load->allow_scene_activation = true;
    sounds::play(Clip::Click);
    SaveCountdowns();
}

void CanvasGamePlayManager::SaveCountdowns() {
    Profile p = Profile::of(world());
    countdowns::save(p, timeToDisplay, timeToSpin);
    countdowns::stamp(p, world().require<ka::Clock>());
}

ka::Sequence CanvasGamePlayManager::LoadSceneWait() {
    co_await ka::wait_seconds(kHandOverSeconds);
    // Saved after the wait, so that the five seconds count toward the gift and the spin too.
    SaveCountdowns();
    // Several hand-overs may be running for one race; the lobby is opened once.
    if (lobby_requested_) co_return;
    lobby_requested_ = true;
    world().require<ka::SceneManager>().load(kLobbyScene);
}

void CanvasGamePlayManager::on_frame() {
    Profile p = Profile::of(world());
    // The gift and the free spin count the time the player spends, not the race's: a fast-forwarded step
    // runs several frames in the time of one.
    countdowns::tick(p, timeToDisplay, timeToSpin, time().delta / static_cast<float>(world().fast_forward()));
    ShowWaiting();
}

void CanvasGamePlayManager::ShowWaiting() {
    if (!Waiting) return;
    auto up = [](const ka::Object* o) { return o && o->active_self(); };
    // A last racer standing also sets win, but Death opens BoxChamPion rather than popupEndGame,
    // so the panel stays down there.
    const bool waiting = win && up(popupEndGame) && !up(popupFinish) && !up(popupQualified) && !up(popupeliminated);
    if (Waiting->active_self() != waiting) Waiting->set_active(waiting);
    if (waiting && TxtWaitingCount)
        TxtWaitingCount->text = std::to_string(CountFinish) + " of " + std::to_string(totalFinish) + " places taken";
}

void CanvasGamePlayManager::on_app_pause(bool paused) {
    if (paused) SaveCountdowns();
}

void CanvasGamePlayManager::on_app_quit() { SaveCountdowns(); }

}  // namespace knockabout
