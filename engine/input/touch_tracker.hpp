// Turns begin/move/end events arriving between frames into each frame's touches with phases and deltas.
#pragma once
#include <optional>
#include <vector>

#include "engine/input/touch.hpp"

namespace ka {

class TouchTracker {
public:
    // Each returns false (and changes nothing) when the id does not fit: a begin for an id still on
    // the screen, a move or end for one that is not.
    bool begin(int id, vec2 position);
    bool move(int id, vec2 position);
    bool end(int id);
    // Whether the id is in use: down, or lifted and not yet reported Ended.
    bool tracked(int id) const;
    // Where a touch that is down is now, moves since the last frame included.
    std::optional<vec2> position(int id) const;
    // Lowest id not in use.
    int free_id() const;
    // A touch that began and ended between two frames shows Began in the first and Ended in the next.
    void next_frame();
    void clear();

    const std::vector<Touch>& touches() const { return frame_; }

private:
    struct Finger {
        int id;
        vec2 position;
        vec2 last_frame_position;
        bool began = true;   // not yet reported
        bool lifted = false;  // an end arrived
        bool ended = false;   // Ended was reported; gone next frame
    };
    Finger* find(int id);
    const Finger* find(int id) const;

    std::vector<Finger> fingers_;  // in the order they touched down
    std::vector<Touch> frame_;
};

}  // namespace ka
