// Pair diffing: sorted vectors merged step against step, so the cost stays linear in the touching pairs.
#include "engine/physics/touch_tracker.hpp"

#include <algorithm>
#include <tuple>

#include "engine/physics/collider.hpp"

namespace ka::physics_detail {

namespace {

// Every step's pairs are brought to one form, sorted and cut to one entry per key, then merged
// with the list of the step before: a key found only in the old list is an exit, only in the new
// one an enter, in both a stay. The merge relies on previous_ being sorted and free of duplicates,
// which advance() ensures before storing it. The trigger flag is part of the key, so a pair that
// turns from solid to trigger exits as one and enters as the other.
auto key(const TouchPair& p) { return std::tuple(p.trigger, p.a->serial(), p.b->serial()); }

bool before(const TouchPair& l, const TouchPair& r) { return key(l) < key(r); }

void order_sides(TouchPair& p) {
    if (p.a->serial() < p.b->serial()) return;
    std::swap(p.a, p.b);
    std::swap(p.velocity_a, p.velocity_b);
    // The normal is defined from b towards a, so it has to turn round when the sides change
    // places.
    p.normal_on_a = -p.normal_on_a;
}

std::shared_ptr<Object> keep(const Collider& c) { return c.object().weak().lock(); }

}  // namespace

std::vector<TouchEvent> TouchTracker::advance(std::vector<TouchPair> now) {
    for (TouchPair& p : now) order_sides(p);
    // The deepest entry of a pair stands for it.
    std::sort(now.begin(), now.end(), [](const TouchPair& l, const TouchPair& r) {
        return key(l) != key(r) ? key(l) < key(r) : l.depth < r.depth;
    });
    now.erase(std::unique(now.begin(), now.end(), [](const TouchPair& l, const TouchPair& r) { return key(l) == key(r); }),
              now.end());

    std::vector<TouchEvent> exits, enters, stays;
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < now.size()) {
        // With old keys 1-2 and 1-3 and new keys 1-3 and 2-4, 1-2 exits, 1-3 stays and 2-4 enters.
        if (j == now.size() || (i < previous_.size() && before(previous_[i], now[j]))) {
            exits.push_back({TouchPhase::Exit, previous_[i++], nullptr, nullptr});
        } else if (i == previous_.size() || before(now[j], previous_[i])) {
            enters.push_back({TouchPhase::Enter, now[j++], nullptr, nullptr});
        } else {
            stays.push_back({TouchPhase::Stay, now[j++], nullptr, nullptr});
            ++i;
        }
    }
    std::sort(ended_.begin(), ended_.end(), [](const TouchEvent& l, const TouchEvent& r) { return before(l.pair, r.pair); });

    std::vector<TouchEvent> out;
    out.reserve(ended_.size() + exits.size() + enters.size() + stays.size());
    for (const bool trigger : {true, false}) {
        auto take = [&](std::vector<TouchEvent>& from) {
            // The second pass still reads the flag of events moved out by the first; a bool keeps
            // its value when moved from.
            for (TouchEvent& e : from)
                if (e.pair.trigger == trigger) out.push_back(std::move(e));
        };
        take(ended_);
        take(exits);
        take(enters);
        take(stays);
    }
    previous_ = std::move(now);
    ended_.clear();
    return out;
}

void TouchTracker::forget(const Collider& collider) {
    // Erasing keeps the order of the remaining pairs, which the next merge needs.
    std::erase_if(previous_, [&](const TouchPair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        ended_.push_back({TouchPhase::Exit, p, keep(*p.a), keep(*p.b)});
        return true;
    });
}

}  // namespace ka::physics_detail
