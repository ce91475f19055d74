// Game time: frame time, the fixed physics step, time scale and the target frame rate.
#pragma once
#include <cstdint>

namespace ka {

struct Time {
    static constexpr float kFixedStep = 0.02f;
    // A long stall (a breakpoint, a slow load) must not turn into a burst of physics steps.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float delta = 0;           // game seconds of the current frame (0 while time scale is 0)
    float unscaled_delta = 0;  // wall seconds of the current frame
    double time = 0;           // game seconds since the world started
    double unscaled_time = 0;
    float scale = 1;
    int target_frame_rate = 60;
    std::uint64_t frame = 0;   // number of the current frame, 1 for the first

    void begin_frame(float real_seconds) {
        if (real_seconds < 0) real_seconds = 0;
        if (real_seconds > kMaxFrameTime) real_seconds = kMaxFrameTime;
        unscaled_delta = real_seconds;
        delta = real_seconds * scale;
        time += delta;
        unscaled_time += real_seconds;
        ++frame;
    }
};

}  // namespace ka
