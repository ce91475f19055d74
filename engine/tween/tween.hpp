// One tween: a track driven from its start value to its end value over a duration, with an easing curve.
#pragma once
#include <memory>

#include "engine/tween/ease.hpp"
#include "engine/tween/playable.hpp"
#include "engine/tween/tracks.hpp"

namespace ka {

class Tween final : public Playable {
public:
    Tween(std::uint64_t id, std::unique_ptr<Track> track, float seconds);

    bool alive() const override { return !killed() && track_->alive(); }
    bool targets(const Object& object) const override { return track_->targets(object); }
    std::optional<float> advance(float dt) override;

    void set_ease(Ease curve) { ease_ = curve; }
    // Only before the tween has begun; the start value is read when the delay is over.
    void set_delay(float seconds);
    bool begun() const { return advanced_; }

private:
    std::unique_ptr<Track> track_;
    double duration_;
    double delay_left_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool advanced_ = false;
    bool captured_ = false;
};

}  // namespace ka
