// Touch phases: Began once, then Moved or Stationary each frame, then Ended once.
#include "engine/input/touch_tracker.hpp"

#include <algorithm>

namespace ka {

// Holds a record per finger that begin(), move() and end() update as events arrive, and
// next_frame() turns the records into the frame's touch list. An end only marks the finger as
// lifted; the record stays until the next_frame() after the one that reports Ended, unless begin()
// reuses the id or clear() drops everything first.
TouchTracker::Finger* TouchTracker::find(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

const TouchTracker::Finger* TouchTracker::find(int id) const {
    return const_cast<TouchTracker*>(this)->find(id);
}

bool TouchTracker::begin(int id, vec2 position) {
    if (id < 0 || tracked(id)) return false;
    // A touch whose end was reported last frame gives its id up to the new one.
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
    fingers_.push_back(Finger{id, position, position});
    return true;
}

bool TouchTracker::move(int id, vec2 position) {
    Finger* f = find(id);
    // A lifted finger keeps its last position, which its Ended touch will report.
    if (!f || f->lifted) return false;
    f->position = position;
    return true;
}

bool TouchTracker::end(int id) {
    Finger* f = find(id);
    if (!f || f->lifted) return false;
    f->lifted = true;
    return true;
}

bool TouchTracker::tracked(int id) const {
    const Finger* f = find(id);
    return f && !f->ended;
}

std::optional<vec2> TouchTracker::position(int id) const {
    const Finger* f = find(id);
    if (!f || f->lifted) return std::nullopt;
    return f->position;
}

int TouchTracker::free_id() const {
    int id = 0;
    while (tracked(id)) ++id;
    return id;
}

void TouchTracker::next_frame() {
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    frame_.clear();
    for (Finger& f : fingers_) {
        Touch t{f.id, TouchPhase::Stationary, f.position, f.position - f.last_frame_position};
        // Tested before lifted, so a tap shorter than a frame shows Began now and keeps its Ended
        // for the next call.
        if (f.began) {
            t.phase = TouchPhase::Began;
            t.delta = vec2(0);
            f.began = false;
        } else if (f.lifted) {
            t.phase = TouchPhase::Ended;
            f.ended = true;
        } else if (f.position != f.last_frame_position) {
            t.phase = TouchPhase::Moved;
        }
        // Movement before the first report is folded into it: down at x 10 and moved to 14 reads
        // Began at 14 with no delta, and the next delta counts from 14.
        f.last_frame_position = f.position;
        frame_.push_back(t);
    }
}

void TouchTracker::clear() {
    fingers_.clear();
    frame_.clear();
}

}  // namespace ka
