// A sequence: tweens, callbacks and pauses played one after the other, owned by an object.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/tween/playable.hpp"
#include "engine/tween/tween.hpp"

namespace ka {

class TweenSequence final : public Playable {
public:
    TweenSequence(std::uint64_t id, Object& owner) : Playable(id), owner_(&owner) {}

    bool alive() const override { return !killed() && owner_.get() != nullptr; }
    // The owner, or the target of a step still to play.
    bool targets(const Object& object) const override;
    std::optional<float> advance(float dt) override;

    // Steps may be appended while the sequence plays, even from a step's own callback.
    void append(std::unique_ptr<Tween> tween);
    void append_callback(std::function<void()> fn);
    void append_interval(float seconds);

    // Finds a tween among the steps (for handles that reach into the sequence).
    Tween* find(std::uint64_t tween_id) const;
    std::vector<std::uint64_t> tween_ids() const;

private:
    struct Step {
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        double interval = 0;
    };

    Handle<Object> owner_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double interval_elapsed_ = 0;
};

}  // namespace ka
