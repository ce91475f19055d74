// The drawable surface in pixels (origin bottom-left, y up). Headless runs keep a fixed size.
#pragma once

namespace ka {

struct Screen {
    int width = 1920;
    int height = 1080;
    // Safe area insets in pixels (notches, rounded corners).
    float safe_left = 0, safe_right = 0, safe_top = 0, safe_bottom = 0;
};

}  // namespace ka
