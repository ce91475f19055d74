// A touch on the screen as scripts read it: screen pixels, origin bottom-left, y up.
#pragma once
#include "engine/core/math.hpp"

namespace ka {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = -1;
    TouchPhase phase = TouchPhase::Ended;
    vec2 position{0};
    // Movement since the previous frame, in pixels.
    vec2 delta{0};
};

// A rectangle on the screen in pixels, origin bottom-left.
struct ScreenRect {
    vec2 min{0};
    vec2 size{0};
    bool contains(vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    vec2 center() const { return min + size * 0.5f; }
};

}  // namespace ka
