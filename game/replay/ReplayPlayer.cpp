// Playing a recorded race.
#include "game/replay/ReplayPlayer.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/content.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/store.hpp"

namespace knockabout {

// Replays a recorded race by restoring the state it started from and then overriding the input.
// start sets up the world and installs a filter on the input system; each call of that filter runs
// frame, which checks the race's course, supplies one recorded frame and prepares touches and time
// scale for the next. The filter holds a pointer to this player, so it is taken out on
// destruction, and a world passed to start must outlive the player.
ReplayPlayer::~ReplayPlayer() {
    if (world_)
        if (auto* input = world_->service<ka::InputSystem>()) input->set_frame_filter({});
}

// Index and name must both match, so a reordered scene list is noticed. A world without a content
// service counts as changed.
std::optional<std::string> ReplayPlayer::mismatch(ka::World& world) const {
    const auto entry = world.require<ka::SceneManager>().entry(replay_.scene_index);
    if (!entry || entry->name != replay_.scene_name)
        return "the race map \"" + replay_.scene_name + "\" is not in this game";
    auto* content = world.service<ka::Content>();
    if (!content || content_hash(*content, entry->file) != replay_.content_hash)
        return "the race map \"" + replay_.scene_name + "\" has changed since the race was recorded";
    return std::nullopt;
}

// The map is looked up first, so a failure leaves the world untouched. Profile, random state and
// clock go in before load_now, so that scripts starting with the map find what they found in the
// race.
bool ReplayPlayer::start(ka::World& world) {
    auto& scenes = world.require<ka::SceneManager>();
    const auto entry = scenes.entry(replay_.scene_index);
    if (!entry) return false;
    world_ = &world;
    if (auto* store = world.service<ka::KeyValueStore>()) {
        for (const auto& e : replay_.profile) {
            if (const auto* i = std::get_if<std::int32_t>(&e.value)) store->set_int(e.key, *i);
            else if (const auto* f = std::get_if<float>(&e.value)) store->set_float(e.key, *f);
            else store->set_string(e.key, std::get<std::string>(e.value));
        }
    }
    world.require<ka::InputSystem>().set_frame_filter(
        [this](ka::vec2& stick, bool& pressed, bool& held) { frame(stick, pressed, held); });
    world.random().restore(replay_.random);
    world.time() = replay_.time;
    world.set_fixed_remainder(replay_.fixed_remainder);
    scenes.load_now(*entry);
    // Frame 0 has no earlier frame to prepare it, so its touches and time scale are set here. A
    // recording without frames is done at once and has no scale to read.
    put_touches(0);
    if (!done()) world.time().scale = replay_.runs.front().frame.scale;
    return true;
}

void ReplayPlayer::put_touches(std::uint64_t frame) {
    // Replayed touches keep clear of the ids a live mouse or finger takes.
    constexpr int kReplayTouches = 1000;
    auto& input = world_->require<ka::InputSystem>();
    const ka::Screen fallback;
    const ka::Screen* screen = world_->service<ka::Screen>();
    if (!screen) screen = &fallback;
    using Phase = ReplayFile::TouchEvent::Phase;
    const auto& events = replay_.touches;
    // Events are used up from front to back and not visited again; those of an earlier frame are
    // passed over without effect.
    for (; next_touch_ < events.size() && events[next_touch_].frame <= frame; ++next_touch_) {
        const auto& e = events[next_touch_];
        if (e.frame < frame) continue;
        // Recorded id 3 becomes 1003. An x of 960 from a screen 1920 wide lands at 640 on one 1280
        // wide.
        const int id = kReplayTouches + e.id;
        // On the recorded screen size the very pixels, else scaled to this screen.
        const ka::vec2 at{e.x * (static_cast<float>(screen->width) / static_cast<float>(replay_.screen_width)),
                          e.y * (static_cast<float>(screen->height) / static_cast<float>(replay_.screen_height))};
        const auto down = touches_down_.find(id);
        if (e.phase == Phase::Began) {
            if (down != touches_down_.end()) continue;
            // The interface did not take it in the race; a viewer's buttons laid over the replay must not either.
            input.touch_begin(id, at, /*offer_to_interface=*/false);
            touches_down_[id] = at;
            continue;
        }
        // A move or end without a beginning is ignored, as is a second beginning above.
        if (down == touches_down_.end()) continue;
        // An end may carry a new position, so the touch is moved there before it is lifted.
        if (down->second != at) input.touch_move(id, at);
        down->second = at;
        if (e.phase == Phase::Ended) {
            input.touch_end(id);
            touches_down_.erase(down);
        }
    }
}

void ReplayPlayer::frame(ka::vec2& stick, bool& jump_pressed, bool& jump_held) {
    // After the last frame the stick is centred and jump released, so live input does not take
    // over.
    if (done()) {
        stick = {0, 0};
        jump_pressed = jump_held = false;
        return;
    }
    const auto& checks = replay_.checks;
    // Compared before played_ goes up: the check for frame 60 runs when frames 0 to 59 have been
    // played.
    if (next_check_ < checks.size() && checks[next_check_].frame == played_) {
        // Only the first difference is logged; after that no fingerprints are computed, but the
        // checks are still counted off.
        if (!diverged_ && race_fingerprint(*world_) != checks[next_check_].fingerprint) {
            diverged_ = true;
            char at[32];
            std::snprintf(at, sizeof at, "%.2f", world_->time().time - replay_.time.time);
            ka::log::error("replay: the race goes another way than it was recorded from " + std::string(at) +
                           " s into it (input the recording does not hold, or game code that has changed)");
        }
        ++next_check_;
    }
    ++played_;
    const ReplayFrame& f = replay_.runs[run_].frame;
    stick = {axis_value(f.x), axis_value(f.y)};
    jump_pressed = f.jump_pressed;
    jump_held = f.jump_held;
    // In a run of 3 the third call moves on to the next run, so next_frame_seconds already answers
    // for the coming frame.
    if (++in_run_ >= replay_.runs[run_].count) {
        ++run_;
        in_run_ = 0;
    }
    put_touches(played_);
    // The next frame runs at the scale it ran at in the race: a pause is a tap the replay does not make.
    if (!done()) world_->time().scale = replay_.runs[run_].frame.scale;
}

}  // namespace knockabout
