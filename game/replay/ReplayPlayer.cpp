// Playing a recorded race.
#include "game/replay/ReplayPlayer.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/content.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/store.hpp"

namespace knockabout {

ReplayPlayer::~ReplayPlayer() {
    if (world_)
        if (auto* input = world_->service<ka::InputSystem>()) input->set_frame_filter({});
}

std::optional<std::string> ReplayPlayer::mismatch(ka::World& world) const {
    const auto entry = world.require<ka::SceneManager>().entry(replay_.scene_index);
    if (!entry || entry->name != replay_.scene_name)
        return "the race map \"" + replay_.scene_name + "\" is not in this game";
    auto* content = world.service<ka::Content>();
    if (!content || content_hash(*content, entry->file) != replay_.content_hash)
        return "the race map \"" + replay_.scene_name + "\" has changed since the race was recorded";
    return std::nullopt;
}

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
    if (!done()) world.time().scale = replay_.runs.front().frame.scale;
    return true;
}

void ReplayPlayer::frame(ka::vec2& stick, bool& jump_pressed, bool& jump_held) {
    if (done()) {
        stick = {0, 0};
        jump_pressed = jump_held = false;
        return;
    }
    const auto& checks = replay_.checks;
    if (next_check_ < checks.size() && checks[next_check_].frame == played_) {
        if (!diverged_ && race_fingerprint(*world_) != checks[next_check_].fingerprint) {
            diverged_ = true;
            char at[32];
            std::snprintf(at, sizeof at, "%.2f", world_->time().time - replay_.time.time);
            ka::log::error("replay: the race goes another way than it was recorded from " + std::string(at) +
                           " s into it (input the recording does not hold, such as a camera drag, or other game code)");
        }
        ++next_check_;
    }
    ++played_;
    const ReplayFrame& f = replay_.runs[run_].frame;
    stick = {axis_value(f.x), axis_value(f.y)};
    jump_pressed = f.jump_pressed;
    jump_held = f.jump_held;
    if (++in_run_ >= replay_.runs[run_].count) {
        ++run_;
        in_run_ = 0;
    }
    // The next frame runs at the scale it ran at in the race: a pause is a tap the replay does not make.
    if (!done()) world_->time().scale = replay_.runs[run_].frame.scale;
}

}  // namespace knockabout
