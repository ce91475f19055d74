// The main menu's frame.
#include "game/menu/Canvasmanager.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/clock.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/menu_clocks.hpp"
#include "game/profile/countdowns.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

namespace {
// Drives the menu from three sides: scene buttons call the operations registered in bind, the
// engine calls the lifecycle hooks, and on_frame advances the two countdowns and the showcase
// spin. Btnmenu_Choose and Panel_Choose remember the current tab and panel, and each switch
// animates the old one out before replacing it. A race starts through Select_Map, which begins the
// LoadScene coroutine behind the loading bar. The countdowns are loaded in on_create, before
// on_frame can tick them, and are saved again when a scene loads, the app pauses or it quits.
constexpr int kFrameRate = 60;
// The loading loop stops at this fill. With timer at 2 the bar gains half its length a second, so
// it ends after about 1.9 seconds.
constexpr float kLoadedShare = 0.95f;
constexpr int kFirstRaceMap = 2;
// Degrees of showcase turn per pixel of finger movement.
constexpr float kSpinPerPixel = 200.f / 18.f * 0.017453292f;
constexpr float kTabSlide = 0.5f;
constexpr float kSelectedTabX = 30;
constexpr float kTrailFill = 0.3f;
const ka::vec3 kTrailPlace{-46, 5, 0};
constexpr float kPanelEnterY = 1020;
constexpr float kPanelLeaveY = -1000;

void set_shown(ka::Object* o, bool shown) {
    if (o) o->set_active(shown);
}
void set_shown(ka::Component* c, bool shown) {
    if (c) c->object().set_active(shown);
}
}  // namespace

void Canvasmanager::bind(ka::Binding& b) {
    b.field("Home", Home);
    b.field("Shop", Shop);
    b.field("Wear", Wear);
    b.field("Setting", Setting);
    b.field("Quest", Quest);
    b.field("ChooseYellow", ChooseYellow);
    b.field("TrailMenu", TrailMenu);
    b.field("Panel_Home", Panel_Home);
    b.field("Panel_Shop", Panel_Shop);
    b.field("Panel_Wear", Panel_Wear);
    b.field("Panel_Setting", Panel_Setting);
    b.field("Panel_Quest", Panel_Quest);
    b.field("Characters", Characters);
    b.field("SelectMap", SelectMap);
    b.field("Gem", Gem);
    b.field("NamePlayer", NamePlayer);
    b.field("txtloading", txtloading);
    b.field("Loading", Loading);
    b.field("LoadingImage", LoadingImage);
    b.field("InputName", InputName);
    b.field("PanelText", PanelText);
    b.field("timeText", timeText);
    b.field("confiDailireward", confiDailireward);
    b.field("confiGiftonline", confiGiftonline);
    b.field("confSpin", confSpin);
    b.field("Dailyreward", Dailyreward);
    b.field("TimerSpin", TimerSpin);
    b.field("EffectMenu", EffectMenu);
    b.field("EffectWear", EffectWear);
    b.field("ConfiQuest", ConfiQuest);
    b.field("ListQuest", ListQuest);
    b.field("ListQuestGem", ListQuestGem);
    b.field("ListQuestImg", ListQuestImg);
    b.field("ListQuestCount", ListQuestCount);
    // The button passes its target as a path, so the object is looked up first and the call is
    // dropped when named finds nothing.
    b.operation("OnBtnInMenu", [this](const ka::OpArg& a) {
        if (ka::Object* o = named(a, "OnBtnInMenu")) OnBtnInMenu(*o);
    });
    b.operation("OnShowPannel", [this](const ka::OpArg& a) {
        if (ka::Object* o = named(a, "OnShowPannel")) OnShowPannel(*o);
    });
    b.operation("OnSelectMap", [this](const ka::OpArg&) { OnSelectMap(); });
    b.operation("OnRandomMap", [this](const ka::OpArg&) { OnRandomMap(); });
    b.operation("Select_Map", [this](const ka::OpArg& a) { Select_Map(a.as_int()); });
    b.operation("CheckDailyReward", [this](const ka::OpArg&) { CheckDailyReward(); });
    b.operation("CheckQuest", [this](const ka::OpArg&) { CheckQuest(); });
    b.operation("SoundClose", [this](const ka::OpArg&) { SoundClose(); });
    b.operation("LockInput", [this](const ka::OpArg&) {
        if (InputName) LockInput(*InputName);
    });
}

// An empty path is not looked up but counts as not found. The operation name serves only the log
// line.
ka::Object* Canvasmanager::named(const ka::OpArg& arg, const char* operation) const {
    const std::string path = arg.as_string();
    ka::Object* o = path.empty() ? nullptr : world().find(path);
    if (!o) ka::log::error(object().path() + ": " + operation + " names no object at \"" + path + "\"");
    return o;
}

void Canvasmanager::on_create() {
    IndexMapBee = 11;
    startgame = false;
    SetSelectMap = true;
    world().time().target_frame_rate = kFrameRate;
    // The first instance keeps the pointer. on_destroy clears it only for its owner, so a second
    // menu going away does not unset the first.
    if (!Instance) Instance = this;
    timer = 2;
    countdowns::load(Profile::of(world()), timeToDisplay, timeToSpin);
}

void Canvasmanager::on_enable() { CheckQuest(); }

void Canvasmanager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

void Canvasmanager::on_start() {
    Profile p = Profile::of(world());
    set_shown(Panel_Home, true);
    // Home counts as the open panel from the start, so choosing it again does nothing and choosing
    // another slides it out.
    Panel_Choose = Panel_Home;
    Gem->text = std::to_string(p.get(keys::Gem));
    NamePlayer->text = p.get(keys::Name);
    // Wired by name: the text must match the LockInput operation registered in bind, which takes
    // the field from InputName and ignores the argument.
    InputName->on_end_edit = ka::Wiring{&object(), "LockInput", {}};
    CheckDailyReward();
    // The home panel's own first step writes today into ADAY after this one, so this still sees the
    // previous visit's day.
    if (p.get(keys::ADAY) != world().require<ka::Clock>().now().month_day_year()) set_shown(Dailyreward, true);
    // Runs while startgame is still false, so the first tab is selected without a click sound.
    OnBtnInMenu(*Home);
    startgame = true;
}

void Canvasmanager::CheckDailyReward() {
    Profile p = Profile::of(world());
    set_shown(Characters, true);
    // The badge is up whenever the two saved day counts differ, for example 3 against 2, and down
    // when they are equal.
    set_shown(confiDailireward, p.get(keys::COUNTDAYONLINE) != p.get(keys::COUNTDAYCOMPLITE));
}

// Closing the prompt and bringing back the showcase come before the text check, so they also
// happen when the entry is refused. An empty or all-space entry keeps the old name; other text is
// stored as typed, outer spaces included.
void Canvasmanager::LockInput(ka::TextInput& input) {
    set_shown(PanelText, false);
    set_shown(Characters, true);
    const std::string& typed = input.text();
    if (typed.find_first_not_of(' ') == std::string::npos) return;
    Profile::of(world()).set(keys::Name, typed);
    NamePlayer->text = typed;
}

void Canvasmanager::OnBtnInMenu(ka::Object& button) {
    if (startgame) play_click();
    // Tapping the current tab still clicks, but stops here so its slide and trail do not restart.
    if (&button == Btnmenu_Choose) return;
    auto& tweens = world().require<ka::TweenSystem>();
    // The trail is hidden and emptied before it moves to the new button, so it fills from zero
    // there and not from where the last tween left it.
    TrailMenu->object().set_active(false);
    TrailMenu->set_fill_amount(0);
    ChooseYellow->set_active(true);
    ChooseYellow->set_parent(&button, /*keep_world_pose=*/false);
    ChooseYellow->transform.set_local_position({0, 0, 0});
    ChooseYellow->set_sibling_index(0);
    // Slides the previous tab back to x 0. This has to come before Btnmenu_Choose is overwritten,
    // and is skipped for the first selection, when there is no previous tab.
    if (Btnmenu_Choose) tweens.local_move_x(*Btnmenu_Choose, 0, kTabSlide).ease(ka::Ease::InBack);
    Btnmenu_Choose = &button;
    ka::Object& trail = TrailMenu->object();
    trail.set_parent(&button, /*keep_world_pose=*/false);
    trail.transform.set_local_position(kTrailPlace);
    trail.set_active(true);
    trail.set_sibling_index(0);
    tweens.fill(*TrailMenu, 1, kTrailFill);
    tweens.local_move_x(button, kSelectedTabX, kTabSlide).ease(ka::Ease::OutBack);
}

// The new panel drops in from y 1020 to 0 while the current one leaves to y -1000, both over the
// same half second.
void Canvasmanager::OnShowPannel(ka::Object& panel) {
    if (&panel == Panel_Choose) return;
    auto& tweens = world().require<ka::TweenSystem>();
    panel.set_active(true);
    panel.transform.set_local_position({0, kPanelEnterY, 0});
    // The callbacks hold handles rather than raw pointers, because a panel may be destroyed before
    // its tween ends; get is checked for null first.
    ka::Handle<ka::Object> entering(&panel);
    // A panel chosen again while still sliding out can be switched off when that older slide
    // finishes. This slide ends later and switches it back on.
    tweens.local_move_y(panel, 0, kTabSlide).ease(ka::Ease::OutBack).on_complete([entering] {
        if (ka::Object* o = entering.get()) o->set_active(true);
    });
    if (Panel_Choose) {
        ka::Handle<ka::Object> leaving(Panel_Choose);
        tweens.local_move_y(*Panel_Choose, kPanelLeaveY, kTabSlide).ease(ka::Ease::OutBack).on_complete([leaving] {
            if (ka::Object* o = leaving.get()) o->set_active(false);
        });
    }
    // Replaced last, since the exit tween above still needs the old panel.
    Panel_Choose = &panel;
}

// Only opens the map list and records the mode as GamePlay 0, round 0. Loading waits until a map
// is picked through Select_Map.
void Canvasmanager::OnSelectMap() {
    play_click();
    set_shown(SelectMap, true);
    Profile p = Profile::of(world());
    p.set(keys::GamePlay, 0);
    p.set(keys::Round, 0);
}

void Canvasmanager::OnRandomMap() {
    play_click();
    const int map = random().range(kFirstRaceMap, IndexMapBee);
    Profile p = Profile::of(world());
    p.set(keys::Map, map);
    // Mode and round are stored before Select_Map starts the load, so they are in the profile when
    // the race scene comes up.
    p.set(keys::GamePlay, 1);
    p.set(keys::Round, 0);
    Select_Map(map);
}

void Canvasmanager::Select_Map(int index) {
    // A one-time latch: only on_create sets it again, so a second tap during loading cannot start
    // another load.
    if (!SetSelectMap) return;
    SetSelectMap = false;
    set_shown(Loading, true);
    // LoadScene counts up from the current fill, so a bar left at 0.95 or more would skip its loop
    // altogether.
    LoadingImage->set_fill_amount(0);
    Profile::of(world()).set(keys::MapChange, index);
    start(LoadScene(index));
}

ka::Sequence Canvasmanager::LoadScene(int index) {
    async = world().require<ka::SceneManager>().load_async(index);
    while (LoadingImage->fill_amount() < kLoadedShare) {
        // The bar follows elapsed time, not the load's real progress. At 60 frames a second and
        // timer 2, each frame adds about 0.0083.
        LoadingImage->set_fill_amount(LoadingImage->fill_amount() + time().delta / timer);
        txtloading->text = std::to_string(static_cast<int>(std::floor(LoadingImage->fill_amount() * 100))) + "%";
        co_await ka::next_frame();
    }
    if (async) async->allow_scene_activation = true;
    Profile p = Profile::of(world());
    // Saves the remaining times before the menu goes away. Unlike pausing or quitting, this path
    // writes no clock stamp.
    countdowns::save(p, timeToDisplay, timeToSpin);
}

void Canvasmanager::SoundClose() { play_click(); }

void Canvasmanager::on_frame() {
    // Tests the whole hierarchy, so the effects also go out when a parent of the showcase is
    // hidden.
    const bool showcase = Characters && Characters->active_in_hierarchy();
    set_shown(EffectMenu, showcase);
    set_shown(EffectWear, showcase);

    // Both flags are taken before the tick. A countdown that reaches zero in this frame therefore
    // still shows its clock now, and its badge on the next frame.
    const bool gift_ready = timeToDisplay <= 0;
    const bool spin_ready = timeToSpin <= 0;
    Profile p = Profile::of(world());
    countdowns::tick(p, timeToDisplay, timeToSpin, time().delta);
    ShowClocks(gift_ready, spin_ready);
    SpinShowcase();
}

// For each countdown exactly one of clock and badge is up. The clock text is rewritten only while
// it is visible.
void Canvasmanager::ShowClocks(bool gift_ready, bool spin_ready) {
    set_shown(timeText, !gift_ready);
    set_shown(confiGiftonline, gift_ready);
    if (!gift_ready) timeText->text = menu_clocks::gift_clock(timeToDisplay);
    set_shown(TimerSpin, !spin_ready);
    set_shown(confSpin, spin_ready);
    if (!spin_ready) TimerSpin->text = menu_clocks::spin_clock(timeToSpin);
}

void Canvasmanager::SpinShowcase() {
    if (!Characters) return;
    const auto& input = world().require<ka::InputSystem>();
    if (input.touch_count() > 0 && input.touch(0).phase == ka::TouchPhase::Moved && Characters->active_in_hierarchy()) {
        // A 50 pixel move gives about 9.7 degrees. The value is kept in rot for the coasting after
        // the finger stops.
        const float d = input.touch(0).delta.x * kSpinPerPixel;
        rot = d;
        fast = 1;
        Characters->transform.rotate({0, -d, 0});
    } else if (fast > 0) {
        // Coasting also covers a finger resting still. fast falls from 1 by one each second, so
        // half a second after a 9.7 degree move the showcase turns about 4.85 degrees a frame.
        fast -= time().delta;
        Characters->transform.rotate({0, -(rot * fast), 0});
    }
}

void Canvasmanager::SaveAndStampCountdowns() {
    Profile p = Profile::of(world());
    countdowns::save(p, timeToDisplay, timeToSpin);
    countdowns::stamp(p, world().require<ka::Clock>());
}

// Saves on the way into pause only. A mobile system may end a paused app without a quit call, so
// waiting for on_app_quit could lose the times.
void Canvasmanager::on_app_pause(bool paused) {
    if (paused) SaveAndStampCountdowns();
}

void Canvasmanager::on_app_quit() { SaveAndStampCountdowns(); }

}  // namespace knockabout
