// What a component that reacts to touches implements (buttons, sliders, text inputs). A touch that
// begins on a control's element, or on a child element with no control of its own, belongs to it
// until it lifts.
#pragma once
#include "engine/ui/ui_rect.hpp"

namespace ka {

struct ControlTouch {
    vec2 local{0};     // the touch in the element's own space
    LocalRect rect;    // the element's rectangle
    bool inside = false;
};

class UiControl {
public:
    virtual ~UiControl() = default;
    virtual bool accepts_touches() const = 0;
    virtual void press(const ControlTouch&) {}
    virtual void drag(const ControlTouch&) {}
    // Returns true when the touch did what the control is for (a click that reached its operation).
    virtual bool release(const ControlTouch&) { return false; }
    // The touch was taken away (the app paused, the scene changed).
    virtual void cancel() {}
};

}  // namespace ka
