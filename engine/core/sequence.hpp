// Timed sequences: C++20 coroutines that a component starts and that wait for frames or game time.
//
//   Sequence Gamemanager::TimeBoxStart() {
//       co_await wait_seconds(3);
//       BoxStart->set_active(true);
//   }
//   start(TimeBoxStart());
//
// The first step runs inside start(); waits resume after the frame's on_frame calls. A sequence ends
// when its component's object is deactivated or destroyed.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ka {

class Scheduler;
class Object;

struct SequenceWait {
    enum class Kind { None, Frame, Seconds, Until } kind = Kind::None;
    std::uint64_t after_frame = 0;  // resume in a later frame than this
    double until_time = 0;          // game time at which a Seconds wait is over
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Scheduler* scheduler = nullptr;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    ~Sequence();
    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
detail::WaitAwaiter next_frame();
// Resume once this many game seconds have passed (time scale 0 holds it), never in the same frame.
detail::WaitAwaiter wait_seconds(double seconds);
// Resume in the first later frame in which the predicate holds.
detail::WaitAwaiter wait_until(std::function<bool()> predicate);

// Runs the sequences of every component. Entries know their owner only through a weak reference
// and the activation epoch, so a destroyed or deactivated owner simply ends its sequences.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void set_clock(std::uint64_t frame, double game_time) {
        frame_ = frame;
        time_ = game_time;
    }
    std::uint64_t frame() const { return frame_; }
    double time() const { return time_; }

    void start(Object& owner, std::uint64_t component_serial, Sequence sequence);
    // Resumes every sequence whose wait is over.
    void tick();
    void stop_component(std::uint64_t component_serial);
    std::size_t live_count() const { return entries_.size() + incoming_.size(); }

private:
    struct Entry {
        std::weak_ptr<Object> owner;
        std::uint64_t epoch;
        std::uint64_t component;
        Sequence::Handle handle;
    };
    bool alive(const Entry& e) const;
    // Runs the entry until its next wait; returns false when it is over.
    bool run(Entry& e);
    static bool due(const SequenceWait& w, std::uint64_t frame, double time);

    std::vector<Entry> entries_;
    std::vector<Entry> incoming_;
    bool ticking_ = false;
    std::uint64_t frame_ = 0;
    double time_ = 0;
};

}  // namespace ka
