// Anything the tween system runs frame by frame: a single tween or a sequence of steps.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace ka {

class Object;

class Playable {
public:
    explicit Playable(std::uint64_t id) : id_(id) {}
    virtual ~Playable() = default;
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    std::uint64_t id() const { return id_; }
    // False once killed or once what it animates is gone; it then ends without its callbacks.
    virtual bool alive() const = 0;
    // Whether killing the tweens of this object should end it.
    virtual bool targets(const Object& object) const = 0;
    // Moves on by dt game seconds. Once complete (callbacks run) returns what is left of dt.
    virtual std::optional<float> advance(float dt) = 0;

    void kill() { killed_ = true; }
    bool killed() const { return killed_; }
    bool complete() const { return complete_; }
    void set_on_complete(std::function<void()> fn) { on_complete_ = std::move(fn); }

protected:
    // Marks the end and calls the completion callback, once.
    void finish_playing() {
        if (complete_) return;
        complete_ = true;
        if (on_complete_) on_complete_();
    }

private:
    std::uint64_t id_;
    bool killed_ = false;
    bool complete_ = false;
    std::function<void()> on_complete_;
};

// Time left over within this much of a step's end counts as reaching it, so 50 steps of 0.02 s make 1 s.
inline constexpr double kTweenTimeSlack = 1e-5;

}  // namespace ka
