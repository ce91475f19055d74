// The tween system: creates tweens and sequences and runs them on game time after the frame's sequences.
//
//   auto& tweens = world.require<TweenSystem>();
//   tweens.move(rig, target.transform.position(), 1.5f).ease(Ease::InQuad).on_complete([this] { ... });
//   tweens.sequence(coin).append(tweens.move(coin, scatter, 0.4f).ease(Ease::OutBack))
//                        .append(tweens.move(coin, counter, 0.3f).ease(Ease::Linear))
//                        .on_complete([&coin] { coin.set_active(false); });
//
// A tween starts in the frame it is made (first update in that frame's tween phase), ends on its exact
// end value and then calls on_complete once. One made while tweens are updating (from a callback)
// starts in the next frame. Time scale 0 freezes them all. A tween whose target object is destroyed
// ends quietly, without its callback; so does a sequence whose owner is.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/system.hpp"
#include "engine/tween/ease.hpp"

namespace ka {

class Image;
class Object;
class Playable;
class Text;
class Track;
class Tween;
class TweenSequence;
class TweenSystem;
class World;

// A weak, copyable reference to a tween; every call on a finished tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle& ease(Ease curve);
    // Waits this many game seconds before reading the start value.
    TweenHandle& delay(float seconds);
    TweenHandle& on_complete(std::function<void()> fn);
    void kill();
    // Neither complete, killed nor ended with its target.
    bool active() const;

private:
    friend class TweenSystem;
    friend class SequenceHandle;
    TweenHandle(TweenSystem* system, std::uint64_t id) : system_(system), id_(id) {}
    Tween* get() const;
    TweenSystem* system_ = nullptr;
    std::uint64_t id_ = 0;
};

class SequenceHandle {
public:
    SequenceHandle() = default;
    // Takes a tween that has not started yet out of the running tweens into this sequence.
    SequenceHandle& append(TweenHandle tween);
    SequenceHandle& append_callback(std::function<void()> fn);
    SequenceHandle& append_interval(float seconds);
    SequenceHandle& on_complete(std::function<void()> fn);
    void kill();
    bool active() const;

private:
    friend class TweenSystem;
    SequenceHandle(TweenSystem* system, std::uint64_t id) : system_(system), id_(id) {}
    TweenSequence* get() const;
    TweenSystem* system_ = nullptr;
    std::uint64_t id_ = 0;
};

class TweenSystem final : public System {
public:
    TweenSystem();
    ~TweenSystem() override;

    // World position, and its height alone.
    TweenHandle move(Object& target, vec3 to, float seconds);
    TweenHandle move_y(Object& target, float to, float seconds);
    TweenHandle local_move(Object& target, vec3 to, float seconds);
    TweenHandle local_move_x(Object& target, float to, float seconds);
    TweenHandle local_move_y(Object& target, float to, float seconds);
    // World rotation: by the shortest arc to a rotation, or through Euler angles (degrees), each angle
    // the short way round and a half turn in the direction the numbers give.
    TweenHandle rotate(Object& target, quat to, float seconds);
    TweenHandle rotate_euler(Object& target, vec3 to_degrees, float seconds);
    TweenHandle scale(Object& target, vec3 to, float seconds);
    // Any colour reachable through a getter and a setter: a material's, an image's.
    TweenHandle color(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float seconds);
    TweenHandle fill(Image& image, float to, float seconds);
    // Replaces the old characters by the new ones from left to right (reveal_text).
    TweenHandle text(Text& text, std::string to, float seconds);
    TweenHandle value(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                      float seconds);

    // An empty sequence that ends with its owner; steps are appended through the handle.
    SequenceHandle sequence(Object& owner);

    // Ends, without callbacks, every tween of this object and every sequence it owns or still animates.
    void kill_target(const Object& target);
    // Tweens and sequences still running.
    std::size_t live_count() const;

    void after_sequences(World& world, float dt) override;

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    TweenHandle add(std::unique_ptr<Track> track, float seconds);
    void start(std::unique_ptr<Playable> playable);
    Tween* find_tween(std::uint64_t id) const;
    TweenSequence* find_sequence(std::uint64_t id) const;
    // Moves a tween that has not begun from the running list into a sequence.
    void move_into(TweenSequence& sequence, std::uint64_t tween_id);
    void forget(const Playable& playable);

    std::vector<std::unique_ptr<Playable>> running_;
    // Made while running_ is being updated; they join it once the update is over.
    std::vector<std::unique_ptr<Playable>> incoming_;
    // Every tween and sequence by id, including tweens inside sequences.
    std::unordered_map<std::uint64_t, Playable*> by_id_;
    std::uint64_t next_id_ = 0;
    bool updating_ = false;
};

// Adds the tween system to the world and offers it as a service; returns the one already there.
TweenSystem& install_tweens(World& world);

}  // namespace ka
