// Component basics: the base hooks that mark "not overridden", enabling, and sequences.
#include "engine/core/component.hpp"

#include "engine/core/world.hpp"

namespace ka {

// Passes a component's requests for time, random numbers and sequences on to the world of its
// object, so they need an attached component; set_enabled also works before that.
Component::Component() = default;
Component::~Component() = default;

// An override must not call this version, since the flag would mark the hook as not overridden.
void Component::on_frame() { frame_hook_is_base_ = true; }
void Component::on_physics_step() { physics_hook_is_base_ = true; }

const Time& Component::time() const { return world().time(); }
Random& Component::random() const { return world().random(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) world().component_enabled_changed(*this, enabled);
}

void Component::start(Sequence sequence) { world().scheduler().start(object(), serial_, std::move(sequence)); }

namespace {
// Both parameters are taken by value so that the coroutine owns the callback while it waits.
Sequence delayed_call(double seconds, std::function<void()> fn) {
    co_await wait_seconds(seconds);
    fn();
}
}  // namespace

void Component::invoke_after(float seconds, std::function<void()> fn) { start(delayed_call(seconds, std::move(fn))); }

void Component::stop_all_sequences() { world().scheduler().stop_component(serial_); }

}  // namespace ka
