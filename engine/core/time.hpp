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
    int target_frame_rate = 60;  // what the scene asks for; 0 for as fast as it goes
    int frame_rate_cap = 0;      // the player's limit (the graphics settings); 0 for none
    std::uint64_t frame = 0;   // number of the current frame, 1 for the first

    // The frames a second a windowed loop holds to: the scene's target, never above the player's cap;
    // 0 leaves the loop to the display's vsync.
    int paced_frame_rate() const {
        if (frame_rate_cap > 0 && (target_frame_rate <= 0 || frame_rate_cap < target_frame_rate)) return frame_rate_cap;
        return target_frame_rate;
    }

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
