// Recording races as they are played.
#include "game/replay/ReplayRecorder.hpp"

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/content.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/store.hpp"
#include "game/race/Gamemanager.hpp"

namespace knockabout {

// Ties a recorder to the world through its own system callbacks, the scene manager's loaded signal
// and the input system's frame filter. A snapshot of the world is taken at construction and at
// each scene unload, and the next race map to load turns it into a recording. After that each
// filtered frame adds one entry, until finish() moves the recording out and saves it. Both lambdas
// hold the recorder by reference, so it has to outlive their registrations.
ReplayRecorder& ReplayRecorder::install(ka::World& world, std::filesystem::path folder) {
    auto& recorder = world.add_system(std::make_unique<ReplayRecorder>(world, std::move(folder)));
    world.require<ka::SceneManager>().on_loaded([&recorder](const ka::SceneEntry& entry, const ka::LoadReport&) {
        recorder.scene_loaded(entry.index, entry.name, entry.file);
    });
    world.require<ka::InputSystem>().set_frame_filter(
        [&recorder](ka::vec2& stick, bool& pressed, bool& held) { recorder.frame(stick, pressed, held); });
    return recorder;
}

ReplayRecorder::ReplayRecorder(ka::World& world, std::filesystem::path folder)
    : world_(world), folder_(std::move(folder)) {
    take_start();  // for a race map opened before the first frame
}

ReplayRecorder::~ReplayRecorder() { finish(); }

void ReplayRecorder::take_start() {
    start_ = {world_.random().state(), world_.time(), world_.fixed_remainder(), {}};
    if (auto* store = world_.service<ka::KeyValueStore>()) start_.profile = store->entries();
}

void ReplayRecorder::input(ka::World& world) { frame_scale_ = world.time().scale; }

void ReplayRecorder::scene_unloading(ka::World&) {
    // The old race is closed first, then the snapshot is taken before the next scene loads, so it
    // holds the state that scene starts from.
    finish();
    take_start();
}

void ReplayRecorder::scene_loaded(int index, const std::string& name, const std::string& file) {
    // Does nothing when scene_unloading() has already closed the last race.
    finish();
    // A scene without a Gamemanager is not recorded; recording_ stays empty and frame() returns at
    // once.
    if (!Gamemanager::Instance) return;
    ReplayFile r;
    r.scene_index = index;
    r.scene_name = name;
    if (auto* content = world_.service<ka::Content>()) r.content_hash = content_hash(*content, file);
    r.random = start_.random;
    r.time = start_.time;
    r.fixed_remainder = start_.fixed_remainder;
    // Moved, not copied, so a snapshot's profile serves one recording; take_start() fills it
    // again.
    r.profile = std::move(start_.profile);
    free_touches_.clear();
    frames_ = 0;
    recording_ = std::move(r);
}

void ReplayRecorder::frame(ka::vec2& stick, bool& jump_pressed, bool& jump_held) {
    if (!recording_) return;
    const std::uint64_t index = frames_++;
    // The count starts at 0, so the first frame is always fingerprinted, before its own input is
    // stored.
    if (index % kCheckEvery == 0) recording_->checks.push_back({index, race_fingerprint(world_)});
    record_free_touches(index);
    ReplayFrame f{world_.time().unscaled_delta, frame_scale_, quantise_axis(stick.x), quantise_axis(stick.y), jump_pressed, jump_held};
    // The race steers with the recorded values, so its replay steers with exactly the same.
    stick = {axis_value(f.x), axis_value(f.y)};
    recording_->add_frame(f);
}

void ReplayRecorder::record_free_touches(std::uint64_t index) {
    auto* input = world_.service<ka::InputSystem>();
    if (!input) return;
    const ka::Screen fallback;
    const ka::Screen* screen = world_.service<ka::Screen>();
    if (!screen) screen = &fallback;
    using Phase = ReplayFile::TouchEvent::Phase;
    for (const ka::Touch& t : input->touches()) {
        // A touch can be taken up only on its Began; one claimed at that moment is ignored for its
        // whole life, as its later phases find no followed id.
        const bool began = t.phase == ka::TouchPhase::Began && !input->claimed(t.id);
        const bool followed = free_touches_.count(t.id) > 0;
        if (!began && !(followed && (t.phase == ka::TouchPhase::Moved || t.phase == ka::TouchPhase::Ended))) continue;
        const Phase phase = began ? Phase::Began : t.phase == ka::TouchPhase::Moved ? Phase::Moved : Phase::Ended;
        if (began) free_touches_.insert(t.id);
        if (phase == Phase::Ended) free_touches_.erase(t.id);
        recording_->screen_width = screen->width;
        recording_->screen_height = screen->height;
        recording_->touches.push_back({phase, index, t.id, t.position.x, t.position.y});
    }
}

void ReplayRecorder::finish() {
    if (!recording_) return;
    ReplayFile r = std::move(*recording_);
    // Emptied before saving, so a later call, such as the destructor's, cannot save the same race
    // twice.
    recording_.reset();
    if (r.runs.empty()) return;
    // A save that yields nothing leaves last_saved_ on the earlier recording.
    if (auto saved = save_replay(r, folder_)) last_saved_ = saved;
}

}  // namespace knockabout
