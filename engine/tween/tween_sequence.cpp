// Playing a sequence's steps in order, carrying time left over from one step into the next.
#include "engine/tween/tween_sequence.hpp"

#include <algorithm>

namespace ka {

bool TweenSequence::targets(const Object& object) const {
    if (Object* o = owner_.get(); o == &object) return true;
    for (std::size_t i = next_; i < steps_.size(); ++i)
        if (steps_[i].tween && steps_[i].tween->targets(object)) return true;
    return false;
}

void TweenSequence::append(std::unique_ptr<Tween> tween) { steps_.push_back(Step{std::move(tween), {}, 0}); }

void TweenSequence::append_callback(std::function<void()> fn) { steps_.push_back(Step{nullptr, std::move(fn), 0}); }

void TweenSequence::append_interval(float seconds) { steps_.push_back(Step{nullptr, {}, std::max(0.f, seconds)}); }

Tween* TweenSequence::find(std::uint64_t tween_id) const {
    for (const auto& s : steps_)
        if (s.tween && s.tween->id() == tween_id) return s.tween.get();
    return nullptr;
}

std::vector<std::uint64_t> TweenSequence::tween_ids() const {
    std::vector<std::uint64_t> ids;
    for (const auto& s : steps_)
        if (s.tween) ids.push_back(s.tween->id());
    return ids;
}

std::optional<float> TweenSequence::advance(float dt) {
    // Index access throughout: a callback may append steps and move the vector.
    while (next_ < steps_.size()) {
        if (!alive()) return std::nullopt;
        if (Tween* tween = steps_[next_].tween.get()) {
            // A step whose target is gone is skipped quietly; the rest of the sequence plays on.
            if (tween->alive()) {
                const auto left = tween->advance(dt);
                if (!left) return std::nullopt;
                dt = *left;
            }
        } else if (steps_[next_].callback) {
            auto fn = steps_[next_].callback;
            fn();
        } else {
            interval_elapsed_ += dt;
            const double length = steps_[next_].interval;
            if (interval_elapsed_ < length - kTweenTimeSlack) return std::nullopt;
            dt = static_cast<float>(std::max(0.0, interval_elapsed_ - length));
            interval_elapsed_ = 0;
        }
        ++next_;
    }
    if (!alive()) return std::nullopt;
    finish_playing();
    return dt;
}

}  // namespace ka
