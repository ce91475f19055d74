// A tween's clock: delay, then eased progress, then the exact end value and the completion callback.
#include "engine/tween/tween.hpp"

#include <algorithm>

namespace ka {

Tween::Tween(std::uint64_t id, std::unique_ptr<Track> track, float seconds)
    : Playable(id), track_(std::move(track)), duration_(std::max(0.f, seconds)) {}

// Ignored from the first advance() on, even while the old delay is still running; negative delays
// count as zero.
void Tween::set_delay(float seconds) {
    if (!advanced_) delay_left_ = std::max(0.f, seconds);
}

std::optional<float> Tween::advance(float dt) {
    advanced_ = true;
    double left = dt;
    if (delay_left_ > 0) {
        if (left < delay_left_ - kTweenTimeSlack) {
            delay_left_ -= left;
            return std::nullopt;
        }
        // The slack can let left fall just short of the delay, hence the clamp. A 0.5 s delay with
        // a 0.75 s step passes 0.25 s on.
        left = std::max(0.0, left - delay_left_);
        delay_left_ = 0;
    }
    if (!captured_) {
        track_->capture();
        captured_ = true;
    }
    elapsed_ += left;
    // A zero duration always ends here, so the division below never sees it. The end value is
    // written before the callback runs.
    if (elapsed_ >= duration_ - kTweenTimeSlack) {
        track_->finish();
        finish_playing();
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    track_->apply(ease(ease_, static_cast<float>(elapsed_ / duration_)));
    return std::nullopt;
}

}  // namespace ka
