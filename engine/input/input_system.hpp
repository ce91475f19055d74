// The input system: this frame's touches, joystick axes and jump, from SDL events, on-screen controls,
// a script or direct calls. It runs in the frame's input phase; game code reads it afterwards.
//
//   auto& input = world.require<InputSystem>();
//   vec2 stick = input.joystick();            // x horizontal, y vertical, within the unit circle
//   if (input.jump_pressed()) Jump();
//   if (input.touch_count() > 0 && input.touch(0).phase == TouchPhase::Moved) ...
//
// Screen positions are pixels with the origin bottom-left and y up. The mouse is touch 0 while a button
// is held. The joystick is the strongest of keyboard, gamepad, script and on-screen joysticks; an
// autopilot, when set, may replace it each frame.
//
// Every touch, from the mouse, a finger or a script, is offered to the interface first (its buttons
// and panels); a touch the interface took stays in the touch list but counts as claimed, and so does
// a touch held by an on-screen joystick or jump button. What reacts to free drags (the race camera)
// reads only unclaimed touches. A script's tap goes down on the middle of an interface object and
// lifts one frame later, through the same path; a tap that cannot reach its object is an error.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/screen.hpp"
#include "engine/core/system.hpp"
#include "engine/input/device_input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/touch.hpp"
#include "engine/input/touch_tracker.hpp"

union SDL_Event;

namespace ka {

class OnScreenJoystick;
class JumpButton;

class InputSystem final : public System {
public:
    // Returns the joystick for this frame, or nothing to leave it as the other sources set it.
    using Autopilot = std::function<std::optional<vec2>()>;

    // What the interface offers the input (the UI installs these).
    struct InterfaceHooks {
        // One phase of a touch; true when the interface took the touch.
        std::function<bool(TouchPhase, vec2 position, int id)> touch;
        // Where a tap on the object at the path goes down, or why it cannot be tapped there (for typing
        // the object must be a text input).
        std::function<std::variant<vec2, std::string>(std::string_view path, bool for_typing)> tap_point;
        // After the tap lifted, with the text to type into the input it focused (nullopt for a plain
        // tap): nullopt when it did what it should, else the reason it did not.
        std::function<std::optional<std::string>(std::string_view path, const std::optional<std::string>& text)>
            tap_done;
    };

    explicit InputSystem(World& world);
    ~InputSystem() override;

    // The app passes every SDL event here between frames.
    void handle_event(const SDL_Event& event);
    void input(World& world) override;

    // This frame's values.
    int touch_count() const { return static_cast<int>(tracker_.touches().size()); }
    // The touches in the order they went down; an index out of range is logged and gives an ended touch.
    const Touch& touch(int index) const;
    const std::vector<Touch>& touches() const { return tracker_.touches(); }
    vec2 joystick() const { return joystick_; }
    bool jump_pressed() const { return jump_pressed_; }
    bool jump_held() const { return jump_held_; }
    // Held by the interface or an on-screen control: not a free drag.
    bool claimed(int touch_id) const;

    // Driving input without devices. Each takes effect in the next frame's input phase.
    // The stick value holds until it is set again; (0, 0) lets go.
    void set_joystick(float x, float y);
    void press_jump();
    // A touch that is not offered to the interface is a free drag whatever lies under it (a replay puts
    // back the drags the race's camera took, over a viewer's own buttons).
    void touch_begin(int id, vec2 position, bool offer_to_interface = true);
    void touch_move(int id, vec2 position);
    void touch_end(int id);
    // Plays from the next frame on, replacing any script playing.
    void play_script(InputScript script);
    bool script_playing() const;
    // Hands the playing script over to another world's input, where it goes on from the line and the
    // time it had reached (an app that shows one world at a time moves it to the one it shows); its
    // failures go with it.
    void hand_script_to(InputSystem& other);
    // Script lines that failed: skipped when read, or taps and typing that missed their object.
    int script_failures() const { return script_failures_; }
    // The object an await line is still waiting for, when the script is held there.
    const std::optional<std::string>& script_awaiting() const { return awaiting_; }
    void set_interface(InterfaceHooks hooks) { interface_ = std::move(hooks); }
    // Receives the script's advert lines.
    void set_advert_answers(std::function<void(AdvertAnswer)> answer) { advert_answer_ = std::move(answer); }
    // Sees and may change the frame's final stick and jump after every other source has written them:
    // a recorder keeps them, a replay puts the recorded ones in their place. Pass an empty function to remove it.
    using FrameFilter = std::function<void(vec2& stick, bool& jump_pressed, bool& jump_held)>;
    void set_frame_filter(FrameFilter filter) { frame_filter_ = std::move(filter); }
    // Pass an empty function to remove it.
    void set_autopilot(Autopilot autopilot) { autopilot_ = std::move(autopilot); }

    // On-screen controls attach themselves while enabled.
    void attach(OnScreenJoystick& joystick);
    void detach(OnScreenJoystick& joystick);
    void attach(JumpButton& button);
    void detach(JumpButton& button);

private:
    const Screen& screen() const;
    void handle_mouse(const SDL_Event& event);
    void handle_finger(const SDL_Event& event);
    vec2 window_to_screen(std::uint32_t window_id, float x, float y) const;
    void play_due_entries();
    void begin_tap(const InputScriptEntry& entry);
    void finish_taps();
    void script_failed(const std::string& message);
    // Each touch phase goes to the tracker and then to the interface.
    bool begin(int id, vec2 position, bool offer_to_interface = true);
    bool move(int id, vec2 position);
    bool end(int id);

    World& world_;
    DeviceInput devices_;
    TouchTracker tracker_;
    std::vector<OnScreenJoystick*> joysticks_;
    std::vector<JumpButton*> jump_buttons_;

    std::uint32_t mouse_buttons_ = 0;
    std::vector<std::pair<std::int64_t, int>> finger_ids_;  // SDL finger id -> touch id

    vec2 scripted_stick_{0};
    bool scripted_jump_ = false;
    std::optional<InputScript> script_;
    std::size_t script_next_ = 0;
    double script_start_ = 0;
    std::optional<std::string> awaiting_;  // an await line holds the script until this can be tapped
    double awaiting_since_ = 0;
    Autopilot autopilot_;
    FrameFilter frame_filter_;
    int script_failures_ = 0;
    struct PendingTap {
        int touch_id;
        vec2 at;
        std::string path;
        std::optional<std::string> text;
    };
    std::vector<PendingTap> taps_;
    InterfaceHooks interface_;
    std::function<void(AdvertAnswer)> advert_answer_;
    std::set<int> interface_touches_;
    std::vector<Touch> free_touches_;

    vec2 joystick_{0};
    bool jump_pressed_ = false;
    bool jump_held_ = false;

    Touch no_touch_;
    Screen fallback_screen_;
    mutable bool screen_reported_ = false;
};

// Adds the input system to the world and offers it as a service; returns the one already there.
InputSystem& install_input(World& world);

}  // namespace ka
