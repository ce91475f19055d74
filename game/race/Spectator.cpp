// Watching the rest of the round.
#include "game/race/Spectator.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/world.hpp"
#include "game/bots/AI.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"
#include "game/race/sounds.hpp"

namespace knockabout {

void Spectator::bind(ka::Binding& b) {
    b.required_field("Bar", Bar);
    b.field("EndScreen", EndScreen);
    b.field("Controls", Controls);
    b.required_field("TxtName", TxtName);
    b.required_field("TxtSpeed", TxtSpeed);
    b.operation("NextRacer", [this](const ka::OpArg&) { NextRacer(); });
    b.operation("FastForward", [this](const ka::OpArg&) { FastForward(); });
}

void Spectator::on_start() {
    if (ka::Object* o = world().find_with_tag("Player")) player_ = o->get<PlayerController>();
}

// With no player found this is false, so watching does not begin without one. An inactive player
// object counts as out.
bool Spectator::player_done() const {
    const PlayerController* p = player_.get();
    return p && (p->Finish || !p->object().active_in_hierarchy());
}

bool Spectator::round_goes_on() const {
    const auto* referee = CanvasGamePlayManager::Instance;
    return referee && !referee->RoundDecided();
}

// Accepts null, so on_frame can pass a followed racer whose handle no longer resolves. An object
// without an AI is not running, which keeps the player out of the ranking.
bool Spectator::running(const ka::Object* racer) const {
    if (!racer || !racer->active_in_hierarchy()) return false;
    const AI* bot = racer->get<AI>();
    return bot && !bot->Finish;
}

float Spectator::progress(const ka::Object& racer) const {
    const ka::vec3 at = racer.transform.position();
    // Height stands in for distance both in survival and on a course where begin() found no route.
    if (last_one_standing_ || !route_) return at.y;
    return route_->at(at);
}

std::vector<ka::Object*> Spectator::field() const {
    std::vector<std::pair<float, ka::Object*>> ranked;
    for (const auto& bot : bots_)
        if (AI* ai = bot.get(); ai && running(&ai->object())) ranked.emplace_back(progress(ai->object()), &ai->object());
    // Level racers keep the roster's order, so the ranking does not flicker between them.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ka::Object*> out;
    for (const auto& r : ranked) out.push_back(r.second);
    return out;
}

// Two states share this method. While watching, it ends with the round or replaces a racer who
// stopped running; otherwise it waits for the player to be done and then lets the delay pass
// before begin().
void Spectator::on_frame() {
    if (spectating_) {
        if (!round_goes_on()) return end();
        if (!running(followed_.get())) {
            const auto racers = field();
            if (!racers.empty()) follow(racers.front());
        }
        show_speed();
        return;
    }
    if (!player_done() || !round_goes_on()) {
        // Clearing the moment here makes the delay start afresh if the player is back in play
        // before it has run out.
        done_at_.reset();
        return;
    }
    if (!done_at_) done_at_ = time().time;
    // begin() may decline because no bot is running; done_at_ stays set, so it is tried again on
    // the next frame.
    if (time().time - *done_at_ >= kBeatSeconds) begin();
}

void Spectator::begin() {
    if (!field_known_) {
        field_known_ = true;
        for (AI* bot : world().find_components<AI>()) bots_.emplace_back(bot);
        const auto* referee = CanvasGamePlayManager::Instance;
        last_one_standing_ = referee && referee->totalFinish == 1;
        if (const auto* route = world().find_component<AutopilotRoute>()) route_.emplace(route->positions());
    }
    // Ranked only after the lookup above, since field() reads bots_, and progress() reads route_
    // and last_one_standing_.
    const auto racers = field();
    if (racers.empty()) return;
    spectating_ = true;
    // A copy, so that adding the end screen leaves the bound Controls list as it was.
    std::vector<ka::Object*> aside = Controls;
    aside.push_back(EndScreen);
    for (ka::Object* o : aside)
        if (o && o->active_self()) {
            // Only objects that were showing are hidden and remembered, so end() does not bring up
            // one that was already hidden.
            o->set_active(false);
            stepped_aside_.emplace_back(o);
        }
    Bar->set_active(true);
    follow(racers.front());
    show_speed();
}

void Spectator::end() {
    // Cleared first, so the next on_frame takes the waiting branch; the round is decided by then,
    // and that branch resets done_at_.
    spectating_ = false;
    world().set_fast_forward(1);
    Bar->set_active(false);
    for (const auto& o : stepped_aside_)
        if (ka::Object* back = o.get()) back->set_active(true);
    stepped_aside_.clear();
    // The result is the player's: the view goes back to them when they are still on the course.
    if (PlayerController* p = player_.get(); p && p->object().active_in_hierarchy()) {
        if (CameraController* camera = CameraController::Instance) camera->Target = &p->object();
    }
}

void Spectator::follow(ka::Object* racer) {
    followed_ = racer;
    if (CameraController* camera = CameraController::Instance) camera->Target = racer;
    const AI* bot = racer->get<AI>();
    TxtName->text = bot && bot->Name ? bot->Name->text : racer->name();
}

void Spectator::show_speed() {
    const int speed = world().fast_forward();
    // shown_speed_ starts at 0, which is not one of the speeds, so the first call writes the
    // label.
    if (speed == shown_speed_) return;
    shown_speed_ = speed;
    TxtSpeed->text = std::to_string(speed) + "x";
}

void Spectator::NextRacer() {
    if (!spectating_) return;
    sounds::play(sounds::Clip::Click);
    const auto racers = field();
    if (racers.empty()) return;
    const auto at = std::find(racers.begin(), racers.end(), followed_.get());
    // With racers A, B, C in order, A leads to B and C back to A. A followed racer who is no
    // longer in the list also leads to the front one.
    follow(at == racers.end() || at + 1 == racers.end() ? racers.front() : *(at + 1));
}

void Spectator::FastForward() {
    if (!spectating_) return;
    sounds::play(sounds::Clip::Click);
    const int now = world().fast_forward();
    // Starting from the first speed covers the wrap: 1 gives 2, 2 gives 4, and 4 or a speed not in
    // the list gives 1.
    int next = kSpeeds[0];
    for (std::size_t i = 0; i + 1 < std::size(kSpeeds); ++i)
        if (now == kSpeeds[i]) next = kSpeeds[i + 1];
    world().set_fast_forward(next);
    show_speed();
}

void Spectator::on_app_pause(bool paused) {
    // Acts on the pause only. After the return the speed stays at 1x until FastForward() is called
    // again.
    if (!paused || !spectating_) return;
    world().set_fast_forward(1);
    show_speed();
}

void Spectator::on_disable() {
    // The speed is held by the world, not by this component, so it would stay raised once no
    // on_frame is left to lower it.
    if (spectating_) world().set_fast_forward(1);
}

}  // namespace knockabout
