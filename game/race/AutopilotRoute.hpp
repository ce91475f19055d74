// A course's route for the autopilot: way-points from the start to the finish, some marked as places to
// jump. When engaged (headless demos, --autopilot), the route steers the player's joystick toward the
// next way-point, as a thumb on the stick would, and presses jump at the marked ones; the race rules
// are the player's own.
#pragma once
#include <vector>

#include "engine/core/component.hpp"

namespace knockabout {

class PlayerController;

class AutopilotRoute : public ka::Component {
public:
    // Within this horizontal distance a way-point counts as reached.
    static constexpr float kReached = 0.9f;
    // A jump way-point sits on the edge to jump from: the thumb presses within this distance of it.
    static constexpr float kJumpReach = 0.45f;
    // Riding, how far ahead of the feet there must be floor to walk on.
    static constexpr float kEdgeLook = 0.7f;

    std::string type_name() const override { return "AutopilotRoute"; }
    void bind(ka::Binding& b) override {
        b.field("points", points);
        b.field("jumps", jumps);
        b.field("rides", rides);
    }
    void on_frame() override;
    void on_destroy() override;

    // Takes over the player's joystick until the route is gone.
    void engage();
    bool engaged() const { return engaged_; }
    // Where the way-points stand now, in order (the course's line from the start to beyond the finish).
    std::vector<ka::vec3> positions() const;
    int next_point() const { return next_; }

    std::vector<ka::Object*> points;
    // Indexes into points at which to jump when the player comes within reach.
    std::vector<int> jumps;
    // Indexes of way-points on a moving platform: the autopilot waits before one until the platform is
    // under it, and on it at the platform's edge until the far side is within a step.
    std::vector<int> rides;

private:
    ka::vec2 steer() const;
    bool waiting() const;
    bool bar_ahead(const PlayerController& player) const;
    bool is(const std::vector<int>& list, int index) const;
    bool engaged_ = false;
    int next_ = 0;
    int jumped_at_ = -1;
    ka::vec3 last_position_{0};
};

}  // namespace knockabout
