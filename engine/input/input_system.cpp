// Gathering the frame's input: events into touches, scripts and controls into the stick and the jump.
#include "engine/input/input_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/jump_button.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/stick.hpp"

namespace ka {

// Merges devices, scripts, on-screen controls and direct calls into one stick, one jump and one
// touch list per frame. Events and calls change the tracker or leave pending values between
// frames; input() then lifts the last taps, plays due script entries, steps the tracker and works
// out the frame's values. Touches from every source go through begin(), move() and end(), which
// ask the tracker first and tell the interface only if it agrees. interface_touches_ remembers
// which touches the interface took, and the on-screen controls are not shown those.
InputSystem::InputSystem(World& world) : world_(world) {}
InputSystem::~InputSystem() = default;

const Screen& InputSystem::screen() const {
    if (const Screen* s = world_.service<Screen>()) return *s;
    // Reported once, since this runs again for each pointer event.
    if (!screen_reported_) log::error("input: no screen size is set; touches assume 1920 x 1080");
    screen_reported_ = true;
    return fallback_screen_;
}

// ---- events ----

void InputSystem::handle_event(const SDL_Event& event) {
    // Keyboard, gamepad and focus events end here; only the rest can be touches.
    if (devices_.handle(event)) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: handle_mouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handle_finger(event); break;
        default: break;
    }
}

vec2 InputSystem::window_to_screen(std::uint32_t window_id, float x, float y) const {
    // Window coordinates are points; on a high-density display a point is several pixels.
    vec2 ratio(1);
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        if (w > 0 && h > 0) ratio = {static_cast<float>(pw) / w, static_cast<float>(ph) / h};
    }
    // Scale first, then flip y. In a 960 x 540 point window on a 1920 x 1080 screen, (480, 135)
    // becomes (960, 1080 - 270), which is (960, 810).
    return {x * ratio.x, static_cast<float>(screen().height) - y * ratio.y};
}

void InputSystem::handle_mouse(const SDL_Event& event) {
    // Touch screens also send mouse events made from the touches; the finger events carry those.
    if (event.type == SDL_MOUSEMOTION) {
        // A mouse moving with no button held is not a touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID || mouse_buttons_ == 0) return;
        move(0, window_to_screen(event.motion.windowID, event.motion.x, event.motion.y));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    const std::uint32_t bit = SDL_BUTTON(event.button.button);
    const vec2 at = window_to_screen(event.button.windowID, event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // Only the first button down begins the touch; further ones just join the mask. If begin()
        // refuses, the bit stays unset, so the matching release is ignored and cannot end the
        // finger's touch.
        if (mouse_buttons_ == 0 && !begin(0, at)) return;  // touch 0 is held by a finger
        mouse_buttons_ |= bit;
    } else if (mouse_buttons_ & bit) {
        mouse_buttons_ &= ~bit;
        // The touch lasts until the last held button is released.
        if (mouse_buttons_ == 0) {
            move(0, at);
            end(0);
        }
    }
}

void InputSystem::handle_finger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // These are finger events SDL makes from the mouse, which handle_mouse() already covers.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const Screen& s = screen();
    // Finger positions are fractions of the window, from its top-left corner.
    const vec2 at{f.x * static_cast<float>(s.width), (1.f - f.y) * static_cast<float>(s.height)};
    auto known = std::find_if(finger_ids_.begin(), finger_ids_.end(),
                              [&](const auto& p) { return p.first == f.fingerId; });
    if (event.type == SDL_FINGERDOWN) {
        if (known != finger_ids_.end()) return;
        const int id = tracker_.free_id();
        begin(id, at);
        finger_ids_.emplace_back(f.fingerId, id);
        return;
    }
    if (known == finger_ids_.end()) return;
    // A lift carries a position too. It is stored first because end() reports the tracker's last
    // position.
    move(known->second, at);
    if (event.type == SDL_FINGERUP) {
        end(known->second);
        finger_ids_.erase(known);
    }
}

bool InputSystem::begin(int id, vec2 position, bool offer_to_interface) {
    if (!tracker_.begin(id, position)) return false;
    // The id may have been used before by a touch the interface took, and input() may not have
    // dropped that mark yet.
    interface_touches_.erase(id);
    if (offer_to_interface && interface_.touch && interface_.touch(TouchPhase::Began, position, id))
        interface_touches_.insert(id);
    return true;
}

// The interface hears of moves of all tracked touches, but its answer is ignored: whether it owns
// a touch is settled in begin().
bool InputSystem::move(int id, vec2 position) {
    if (!tracker_.move(id, position)) return false;
    if (interface_.touch) interface_.touch(TouchPhase::Moved, position, id);
    return true;
}

bool InputSystem::end(int id) {
    // Read before the tracker ends the touch, so the interface can be told where it lifted. The
    // mark in interface_touches_ stays until input() finds the touch gone from the list, so its
    // final phase is still claimed.
    const auto at = tracker_.position(id);
    if (!at || !tracker_.end(id)) return false;
    if (interface_.touch) interface_.touch(TouchPhase::Ended, *at, id);
    return true;
}

// ---- direct calls ----

void InputSystem::set_joystick(float x, float y) { scripted_stick_ = clamp_to_unit_circle({x, y}); }

// Lasts for one input(), which counts it as both pressed and held and then clears it.
void InputSystem::press_jump() { scripted_jump_ = true; }

void InputSystem::touch_begin(int id, vec2 position, bool offer_to_interface) {
    if (!begin(id, position, offer_to_interface))
        log::error("input: touch " + std::to_string(id) + " cannot begin: it is already on the screen or negative");
}

void InputSystem::touch_move(int id, vec2 position) {
    if (!move(id, position)) log::error("input: touch " + std::to_string(id) + " moved but is not down");
}

void InputSystem::touch_end(int id) {
    if (!end(id)) log::error("input: touch " + std::to_string(id) + " ended but is not down");
}

void InputSystem::play_script(InputScript script) {
    // Failures add up over all scripts played; starting a new one does not reset them.
    script_failures_ += script.skipped_lines();
    script_ = std::move(script);
    script_next_ = 0;
    script_start_ = world_.time().unscaled_time;
    awaiting_.reset();
}

void InputSystem::hand_script_to(InputSystem& other) {
    if (&other == this || !script_) return;
    // The two worlds' clocks may differ, so the time played is carried over, not the start time.
    // Started at 20 and now at 30, the script has played 10 seconds; if the other clock reads 4,
    // its start becomes -6.
    const double elapsed = world_.time().unscaled_time - script_start_;
    other.script_ = std::move(script_);
    // Moving out of an optional leaves it holding a value, so it must be reset for this script to
    // count as gone.
    script_.reset();
    other.script_next_ = script_next_;
    other.script_start_ = other.world_.time().unscaled_time - elapsed;
    other.awaiting_ = std::move(awaiting_);
    awaiting_.reset();
    // This is script time, not world time, and needs no conversion.
    other.awaiting_since_ = awaiting_since_;
    other.script_failures_ += script_failures_;
    script_failures_ = 0;
}

bool InputSystem::script_playing() const { return script_ && script_next_ < script_->entries().size(); }

void InputSystem::play_due_entries() {
    if (!script_) return;
    using Action = InputScriptEntry::Action;
    // An await holds every later line until its object can be tapped; the wait moves them all later.
    if (awaiting_) {
        // A position means the object can be tapped now, a string means not yet. Without the hook
        // the script stays held.
        const bool ready = interface_.tap_point && std::holds_alternative<vec2>(interface_.tap_point(*awaiting_, false));
        if (!ready) return;
        // Adds the time waited to the start. With start 100, an await at 8 and the clock at 111,
        // the start moves by 3 to 103 and script time is 8 again, so an entry at 8.5 plays half a
        // second later.
        script_start_ += world_.time().unscaled_time - script_start_ - awaiting_since_;
        awaiting_.reset();
    }
    const double elapsed = world_.time().unscaled_time - script_start_;
    const auto& entries = script_->entries();
    // The same slack as the fixed step, so entries on a frame boundary land in that frame.
    while (script_next_ < entries.size() && entries[script_next_].time <= elapsed + 1e-6) {
        // The index moves on before the action runs, so after an await the script resumes at the
        // following entry.
        const InputScriptEntry& e = entries[script_next_++];
        switch (e.action) {
            case Action::Joystick: set_joystick(e.value.x, e.value.y); break;
            case Action::Jump: press_jump(); break;
            case Action::TouchBegin: touch_begin(e.touch_id, e.value); break;
            case Action::TouchMove: touch_move(e.touch_id, e.value); break;
            case Action::TouchEnd: touch_end(e.touch_id); break;
            case Action::Tap:
            case Action::Type: begin_tap(e); break;
            case Action::Advert:
                if (advert_answer_) advert_answer_(e.advert);
                else script_failed("input: advert: there is no advert service to answer");
                break;
            case Action::Await:
                awaiting_ = e.path;
                awaiting_since_ = e.time;
                // Starting over tests the object at once, so one that is already there costs no
                // frame. It also recomputes elapsed, which is out of date once the start has
                // moved.
                return play_due_entries();
        }
    }
}

void InputSystem::script_failed(const std::string& message) {
    ++script_failures_;
    log::error(message);
}

void InputSystem::begin_tap(const InputScriptEntry& entry) {
    const char* verb = entry.action == InputScriptEntry::Action::Type ? "type " : "tap ";
    if (!interface_.tap_point) {
        script_failed("input: " + std::string(verb) + entry.path + ": there is no interface to tap");
        return;
    }
    const auto point = interface_.tap_point(entry.path, entry.action == InputScriptEntry::Action::Type);
    if (const auto* reason = std::get_if<std::string>(&point)) {
        script_failed("input: " + std::string(verb) + entry.path + ": " + *reason);
        return;
    }
    // A missing text marks a plain tap; finish_taps() and the tap_done hook tell the two apart by
    // it.
    PendingTap tap{tracker_.free_id(), std::get<vec2>(point), entry.path, std::nullopt};
    if (entry.action == InputScriptEntry::Action::Type) tap.text = entry.text;
    begin(tap.touch_id, tap.at);
    taps_.push_back(std::move(tap));
}

void InputSystem::finish_taps() {
    auto taps = std::move(taps_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    taps_.clear();
    for (const PendingTap& tap : taps) {
        // The lift must reach the interface before tap_done asks whether the tap worked.
        end(tap.touch_id);
        const char* verb = tap.text ? "type " : "tap ";
        if (interface_.tap_done)
            if (auto reason = interface_.tap_done(tap.path, tap.text))
                script_failed("input: " + std::string(verb) + tap.path + ": " + *reason);
    }
}

bool InputSystem::claimed(int touch_id) const {
    if (interface_touches_.count(touch_id)) return true;
    for (const OnScreenJoystick* j : joysticks_)
        if (j->captured_touch() == touch_id) return true;
    for (const JumpButton* b : jump_buttons_)
        if (b->captured_touch() == touch_id) return true;
    return false;
}

// ---- on-screen controls ----

void InputSystem::attach(OnScreenJoystick& joystick) {
    // A control attached twice is kept once, so it is updated once a frame. The list does not own
    // the controls: they must detach before they are destroyed.
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
        joysticks_.push_back(&joystick);
}

void InputSystem::detach(OnScreenJoystick& joystick) { std::erase(joysticks_, &joystick); }

void InputSystem::attach(JumpButton& button) {
    if (std::find(jump_buttons_.begin(), jump_buttons_.end(), &button) == jump_buttons_.end())
        jump_buttons_.push_back(&button);
}

void InputSystem::detach(JumpButton& button) { std::erase(jump_buttons_, &button); }

// ---- the frame ----

void InputSystem::input(World&) {
    // A tap made last frame lifts now, so its pressed look was shown for a frame.
    finish_taps();
    // Must follow finish_taps(), or a tap begun here would lift in the same frame.
    play_due_entries();
    tracker_.next_frame();
    const auto& touches = tracker_.touches();
    // Touches the interface took (a button, a popup over the controls) steer nothing.
    std::erase_if(interface_touches_, [&touches](int id) {
        return std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    });
    // Rebuilt each frame, after the interface marks are pruned, for the controls below.
    free_touches_.clear();
    for (const Touch& t : touches)
        if (!interface_touches_.count(t.id)) free_touches_.push_back(t);

    // scripted_stick_ is not cleared, so a scripted value holds until the next one.
    vec2 stick = strongest({devices_.keyboard_axes(), devices_.gamepad_axes(), scripted_stick_});
    for (OnScreenJoystick* j : joysticks_) {
        j->update(free_touches_);
        stick = strongest({stick, j->touch_axes()});
    }
    // The autopilot's answer replaces the stick instead of competing by strength, so its (0, 0)
    // stops movement even while a key is held.
    if (autopilot_)
        if (auto steered = autopilot_()) stick = clamp_to_unit_circle(*steered);
    joystick_ = stick;

    // take_jump_press() has to come first: behind a true scripted_jump_ it would be skipped, and
    // the latched press would show up a frame late.
    jump_pressed_ = devices_.take_jump_press() || scripted_jump_;
    jump_held_ = devices_.jump_held() || scripted_jump_;
    scripted_jump_ = false;
    for (JumpButton* b : jump_buttons_) {
        // Update comes first, as pressed() and held() are read for this frame's touches.
        b->update(free_touches_);
        jump_pressed_ = jump_pressed_ || b->pressed();
        jump_held_ = jump_held_ || b->held();
    }
    // Runs last, so the filter sees the values game code will read, and what it writes is final:
    // nothing clamps it afterwards.
    if (frame_filter_) frame_filter_(joystick_, jump_pressed_, jump_held_);
}

const Touch& InputSystem::touch(int index) const {
    const auto& touches = tracker_.touches();
    if (index >= 0 && index < static_cast<int>(touches.size())) return touches[static_cast<std::size_t>(index)];
    log::error("input: touch " + std::to_string(index) + " asked for, " + std::to_string(touches.size()) +
               " on the screen");
    return no_touch_;
}

// Calling it again is harmless to existing state: the first system is returned. The world owns the
// system, and the service entry is a plain pointer to it.
InputSystem& install_input(World& world) {
    if (auto* existing = world.service<InputSystem>()) return *existing;
    auto& system = world.add_system(std::make_unique<InputSystem>(world));
    world.set_service<InputSystem>(&system);
    return system;
}

}  // namespace ka
