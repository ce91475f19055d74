// Running tweens and sequences, and the handles that reach them.
#include "engine/tween/tween_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tracks.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_sequence.hpp"

namespace ka {

// ---- handles ----

Tween* TweenHandle::get() const { return system_ ? system_->find_tween(id_) : nullptr; }

// Each call looks the tween up by id instead of holding a pointer, so a handle may outlive its
// tween; once the id is forgotten, get() gives null and chaining still works.
TweenHandle& TweenHandle::ease(Ease curve) {
    if (Tween* t = get()) t->set_ease(curve);
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (Tween* t = get()) t->set_delay(seconds);
    return *this;
}

TweenHandle& TweenHandle::on_complete(std::function<void()> fn) {
    if (Tween* t = get()) t->set_on_complete(std::move(fn));
    return *this;
}

void TweenHandle::kill() {
    if (Tween* t = get()) t->kill();
}

bool TweenHandle::active() const {
    const Tween* t = get();
    // An ended tween stays in by_id_ until the sweep in after_sequences, so finding it does not
    // prove that it still runs.
    return t && !t->complete() && t->alive();
}

TweenSequence* SequenceHandle::get() const { return system_ ? system_->find_sequence(id_) : nullptr; }

SequenceHandle& SequenceHandle::append(TweenHandle tween) {
    TweenSequence* s = get();
    // Past this check system_ is known to be set, because get() returns null without it.
    if (!s || s->complete()) {
        log::error("tween sequence: append to a sequence that is over");
        return *this;
    }
    // A default TweenHandle carries id 0, which matches nothing, so it ends in move_into's error
    // log.
    system_->move_into(*s, tween.id_);
    return *this;
}

SequenceHandle& SequenceHandle::append_callback(std::function<void()> fn) {
    if (TweenSequence* s = get(); s && !s->complete()) s->append_callback(std::move(fn));
    else log::error("tween sequence: callback appended to a sequence that is over");
    return *this;
}

SequenceHandle& SequenceHandle::append_interval(float seconds) {
    if (TweenSequence* s = get(); s && !s->complete()) s->append_interval(seconds);
    else log::error("tween sequence: interval appended to a sequence that is over");
    return *this;
}

SequenceHandle& SequenceHandle::on_complete(std::function<void()> fn) {
    if (TweenSequence* s = get()) s->set_on_complete(std::move(fn));
    return *this;
}

void SequenceHandle::kill() {
    if (TweenSequence* s = get()) s->kill();
}

bool SequenceHandle::active() const {
    const TweenSequence* s = get();
    return s && !s->complete() && s->alive();
}

// ---- the system ----

TweenSystem::TweenSystem() = default;
// Defined here because destroying the unique_ptr lists needs the full Playable type, which the
// header only declares.
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::add(std::unique_ptr<Track> track, float seconds) {
    if (seconds < 0) log::error("tween: negative duration " + std::to_string(seconds) + " s, played as 0");
    // Counting up before use makes the first id 1 and leaves 0 free for empty handles. Sequences
    // draw from the same counter, so an id names one playable, whichever its kind.
    auto tween = std::make_unique<Tween>(++next_id_, std::move(track), seconds);
    TweenHandle handle(this, tween->id());
    start(std::move(tween));
    return handle;
}

// The map keeps a raw pointer, which stays valid while ownership moves between the lists or into a
// sequence, since only the unique_ptr moves. During an update the playable goes to incoming_: the
// loop rereads running_.size(), so one added there would already run in the same pass.
void TweenSystem::start(std::unique_ptr<Playable> playable) {
    by_id_[playable->id()] = playable.get();
    (updating_ ? incoming_ : running_).push_back(std::move(playable));
}

TweenHandle TweenSystem::move(Object& target, vec3 to, float seconds) {
    return add(transform_vector_track(target, TransformVector::Position, {}, to), seconds);
}

TweenHandle TweenSystem::move_y(Object& target, float to, float seconds) {
    // Only the y flag is set, so the zeros given for x and z are placeholders and those axes keep
    // their own values.
    return add(transform_vector_track(target, TransformVector::Position, {false, true, false}, vec3(0, to, 0)),
               seconds);
}

TweenHandle TweenSystem::local_move(Object& target, vec3 to, float seconds) {
    return add(transform_vector_track(target, TransformVector::LocalPosition, {}, to), seconds);
}

TweenHandle TweenSystem::local_move_x(Object& target, float to, float seconds) {
    return add(
        transform_vector_track(target, TransformVector::LocalPosition, {true, false, false}, vec3(to, 0, 0)),
        seconds);
}

TweenHandle TweenSystem::local_move_y(Object& target, float to, float seconds) {
    return add(
        transform_vector_track(target, TransformVector::LocalPosition, {false, true, false}, vec3(0, to, 0)),
        seconds);
}

TweenHandle TweenSystem::rotate(Object& target, quat to, float seconds) {
    return add(rotation_track(target, to), seconds);
}

TweenHandle TweenSystem::rotate_euler(Object& target, vec3 to_degrees, float seconds) {
    return add(euler_track(target, to_degrees), seconds);
}

TweenHandle TweenSystem::scale(Object& target, vec3 to, float seconds) {
    return add(transform_vector_track(target, TransformVector::LocalScale, {}, to), seconds);
}

TweenHandle TweenSystem::color(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                               Color to, float seconds) {
    return add(color_track(target, std::move(get), std::move(set), to), seconds);
}

TweenHandle TweenSystem::fill(Image& image, float to, float seconds) { return add(fill_track(image, to), seconds); }

TweenHandle TweenSystem::text(Text& text, std::string to, float seconds) {
    return add(text_track(text, std::move(to)), seconds);
}

TweenHandle TweenSystem::value(Object& target, std::function<float()> get, std::function<void(float)> set,
                               float to, float seconds) {
    return add(float_track(target, std::move(get), std::move(set), to), seconds);
}

SequenceHandle TweenSystem::sequence(Object& owner) {
    auto s = std::make_unique<TweenSequence>(++next_id_, owner);
    SequenceHandle handle(this, s->id());
    start(std::move(s));
    return handle;
}

Tween* TweenSystem::find_tween(std::uint64_t id) const {
    auto it = by_id_.find(id);
    // The cast gives null when the id belongs to a sequence. Tweens inside sequences are found
    // too, because move_into leaves their map entries in place.
    return it == by_id_.end() ? nullptr : dynamic_cast<Tween*>(it->second);
}

TweenSequence* TweenSystem::find_sequence(std::uint64_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : dynamic_cast<TweenSequence*>(it->second);
}

// Searches only the two top-level lists, so a tween that a sequence already owns is not found and
// is reported at the end. On success the tween's own handle keeps working, as by_id_ is not
// touched.
void TweenSystem::move_into(TweenSequence& sequence, std::uint64_t tween_id) {
    for (auto* list : {&running_, &incoming_}) {
        for (auto& p : *list) {
            // Slots emptied by an earlier move stay null until the sweep. The cast below relies on
            // non-zero tween handle ids coming from add(), which creates nothing but Tweens.
            if (!p || p->id() != tween_id) continue;
            auto* tween = static_cast<Tween*>(p.get());
            if (tween->begun()) {
                log::error("tween sequence: a tween that has already started cannot join a sequence");
                return;
            }
            // The emptied slot is swept after the update, so a running update loop keeps its places.
            sequence.append(std::unique_ptr<Tween>(static_cast<Tween*>(p.release())));
            return;
        }
    }
    log::error("tween sequence: the appended tween is over or already in a sequence");
}

// Removes nothing from the lists, so a callback can call it during an update without shifting the
// loop's positions; the next sweep drops what was killed.
void TweenSystem::kill_target(const Object& target) {
    for (auto* list : {&running_, &incoming_})
        for (auto& p : *list)
            if (p && p->targets(target)) p->kill();
}

// A sequence counts as one however many tweens it holds: two tweens moved into one sequence give
// 1, not 3.
std::size_t TweenSystem::live_count() const {
    std::size_t n = 0;
    for (const auto* list : {&running_, &incoming_})
        for (const auto& p : *list)
            if (p && !p->complete() && p->alive()) ++n;
    return n;
}

// Must run while the playable still exists, since a sequence is asked for its tweens' ids. Those
// entries have to go as well, or by_id_ would point at tweens destroyed with their sequence.
void TweenSystem::forget(const Playable& playable) {
    by_id_.erase(playable.id());
    if (auto* s = dynamic_cast<const TweenSequence*>(&playable))
        for (auto id : s->tween_ids()) by_id_.erase(id);
}

void TweenSystem::after_sequences(World&, float dt) {
    // With dt 0 nothing advances, but the sweep and the merge below still run, so killed tweens
    // are removed even while time is frozen.
    if (dt > 0) {
        updating_ = true;
        for (std::size_t i = 0; i < running_.size(); ++i) {
            Playable* p = running_[i].get();
            // Checked at each turn because a callback earlier in this pass may have moved this
            // tween into a sequence or killed it.
            if (!p || !p->alive()) continue;
            p->advance(dt);
        }
        updating_ = false;
    }
    // Ended playables leave the map first and are destroyed after the predicate returns true, so
    // no lookup can reach a dead pointer.
    std::erase_if(running_, [this](const std::unique_ptr<Playable>& p) {
        if (!p) return true;
        if (!p->complete() && p->alive()) return false;
        forget(*p);
        return true;
    });
    // Merging after the sweep keeps creation order. A tween killed while waiting here is still
    // carried over; the next update skips it and its sweep removes it.
    for (auto& p : incoming_)
        if (p) running_.push_back(std::move(p));
    incoming_.clear();
}

TweenSystem& install_tweens(World& world) {
    // Looking for the service first makes repeated calls return the same system instead of adding
    // a second one that would update separately.
    if (auto* existing = world.service<TweenSystem>()) return *existing;
    auto& system = world.add_system(std::make_unique<TweenSystem>());
    world.set_service<TweenSystem>(&system);
    return system;
}

}  // namespace ka
