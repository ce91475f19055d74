// Plays a recorded race again: puts the recorded profile in the store, the world's random source, clock
// and fixed-step remainder back as they stood, opens the race map, and feeds the recorded stick and jump
// in place of the live input, frame by frame, with the recorded frame times.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "game/replay/ReplayFile.hpp"

namespace ka {
class World;
}

namespace knockabout {

class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayFile replay) : replay_(std::move(replay)) {}
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;
    ~ReplayPlayer();

    // Why the recording cannot be played on this game (another map or changed content), or nullopt.
    std::optional<std::string> mismatch(ka::World& world) const;
    // Sets the world up and opens the map; false when the map is not in this game. The world's store
    // should be one the run may overwrite.
    bool start(ka::World& world);
    bool done() const { return run_ >= replay_.runs.size(); }
    // The frame time to step the next frame with.
    float next_frame_seconds() const { return done() ? 0.f : replay_.runs[run_].frame.seconds; }
    const ReplayFile& replay() const { return replay_; }
    // The race has gone another way than it was recorded (a logged line says from when).
    bool diverged() const { return diverged_; }

private:
    void frame(ka::vec2& stick, bool& jump_pressed, bool& jump_held);
    // Hands the input the touches the recording saw in the given frame; they show in the frame after the call.
    void put_touches(std::uint64_t frame);

    ReplayFile replay_;
    ka::World* world_ = nullptr;
    std::size_t run_ = 0;
    std::uint32_t in_run_ = 0;
    std::uint64_t played_ = 0;
    std::size_t next_check_ = 0;
    std::size_t next_touch_ = 0;
    std::map<int, ka::vec2> touches_down_;  // replayed touch id -> where it is
    bool diverged_ = false;
};

}  // namespace knockabout
