// The coroutine scheduler behind timed sequences.
#include "engine/core/sequence.hpp"

#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace ka {

// Runs coroutines step by step on behalf of an owning object. start() takes the handle out of a
// Sequence and runs the first step; each co_await then leaves its wait in the promise, where
// tick() reads it to decide when to resume. From release() on the scheduler owns the handle, so
// every path that drops an entry must destroy it once. The clock has to be set before sequences
// start or tick, since waits are measured from it.
void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Nothing escapes, so the coroutine reaches its final
        // suspend and run() sees it as done.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("timed sequence stopped by an error: ") + e.what());
    } catch (...) {
        log::error("timed sequence stopped by an unknown error");
    }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void detail::WaitAwaiter::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    wait.after_frame = p.scheduler ? p.scheduler->frame() : 0;
    // A length becomes a point in time: wait_seconds(3) at game time 10 ends at 13.
    if (wait.kind == SequenceWait::Kind::Seconds && p.scheduler) wait.until_time += p.scheduler->time();
    p.wait = std::move(wait);
}

detail::WaitAwaiter next_frame() { return {SequenceWait{SequenceWait::Kind::Frame}}; }
detail::WaitAwaiter wait_seconds(double seconds) {
    SequenceWait w{SequenceWait::Kind::Seconds};
    w.until_time = seconds;
    return {std::move(w)};
}
detail::WaitAwaiter wait_until(std::function<bool()> predicate) {
    SequenceWait w{SequenceWait::Kind::Until};
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

Scheduler::~Scheduler() {
    for (auto& e : entries_) e.handle.destroy();
    for (auto& e : incoming_) e.handle.destroy();
}

bool Scheduler::alive(const Entry& e) const {
    auto owner = e.owner.lock();
    // The epoch comparison ends a sequence even when its owner was switched off and is active
    // again by now.
    return owner && !owner->destroy_pending() && owner->active_in_hierarchy() &&
           owner->world().activation_epoch(*owner) == e.epoch;
}

bool Scheduler::run(Entry& e) {
    e.handle.promise().scheduler = this;
    e.handle.promise().wait = {};
    e.handle.resume();
    // The step itself may have destroyed or deactivated the owner, so that is checked again before
    // the entry is kept.
    if (e.handle.done() || !alive(e)) {
        e.handle.destroy();
        return false;
    }
    return true;
}

void Scheduler::start(Object& owner, std::uint64_t component_serial, Sequence sequence) {
    Entry e{owner.weak(), owner.world().activation_epoch(owner), component_serial, sequence.release()};
    if (!e.handle) return;
    if (!alive(e)) {  // a sequence started on an inactive object never runs
        e.handle.destroy();
        return;
    }
    // The first step runs while the entry is still a local, so sequences it starts in turn cannot
    // move it.
    if (run(e)) (ticking_ ? incoming_ : entries_).push_back(e);
}

bool Scheduler::due(const SequenceWait& w, std::uint64_t frame, double time) {
    // Holds back even wait_seconds(0) until the next frame.
    if (frame <= w.after_frame) return false;
    switch (w.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::Frame: return true;
        case SequenceWait::Kind::Seconds: return time >= w.until_time;
        // An empty predicate counts as fulfilled.
        case SequenceWait::Kind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

void Scheduler::tick() {
    ticking_ = true;
    std::size_t kept = 0;
    // Sequences started during the tick go to incoming_, so entries_ never reallocates here.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        bool keep = alive(e);
        if (!keep) e.handle.destroy();
        else if (due(e.handle.promise().wait, frame_, time_)) keep = run(e);
        // Survivors slide down over dropped entries, which keeps their order.
        if (keep) entries_[kept++] = e;
    }
    entries_.resize(kept);
    ticking_ = false;
    entries_.insert(entries_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
}

void Scheduler::stop_component(std::uint64_t serial) {
    auto drop = [serial](std::vector<Entry>& list) {
        std::erase_if(list, [serial](Entry& e) {
            if (e.component != serial) return false;
            e.handle.destroy();
            return true;
        });
    };
    if (!ticking_) drop(entries_);
    else {
        // Mid-tick the running loop owns entries_; mark them so the loop drops them.
        for (auto& e : entries_)
            if (e.component == serial) e.epoch = ~std::uint64_t{0};
    }
    // Entries in incoming_ are not being walked, so they can be erased even during a tick.
    drop(incoming_);
}

}  // namespace ka
