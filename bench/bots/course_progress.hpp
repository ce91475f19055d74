// How far along a course a racer has come, and when it stops getting anywhere.
//
// The course is a line from the start to the finish: a map's AutopilotRoute, the line a player takes,
// smoothed into the course's middle. Unsmoothed, the player's weave round each obstacle would hold a
// racer that passes on the other side at the corner of a detour while it runs on. A racer's place along
// the line is followed rather than looked up afresh: each sample searches only the stretch of line a
// racer can have covered since the last one, so a line that doubles back or passes near a later part of
// itself never makes a racer leap ahead. A respawn is the one move back that is searched wide.
#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace knockabout::bench {

class CourseLine {
public:
    // Each point of a smoothed line is the mean of the way-points' line within `smoothing` metres of it
    // along the line either way; zero keeps the way-points as they are.
    CourseLine(const std::vector<ka::vec3>& points, float smoothing);
    bool empty() const { return points_.size() < 2; }
    float length() const { return starts_.empty() ? 0 : starts_.back(); }
    // The distance along the line of the point of it nearest to `at`, among the points from `lowest` to
    // `highest` metres along. Before the first point (the start area) it counts back from it, below zero.
    float nearest(ka::vec3 at, float lowest, float highest) const;

private:
    std::vector<ka::vec3> points_;
    std::vector<float> starts_;  // distance along the line of each point
};

// One racer's place along the line.
class CourseFollower {
public:
    // Faster than any racer moves along a course, jumps and rides included (metres per second).
    static constexpr float kTopSpeed = 12;
    // How far back a racer's place may be found between two samples: a shove, a step round a crowd.
    static constexpr float kSlack = 3;

    explicit CourseFollower(const CourseLine& line) : line_(&line) {}
    // The place after `dt` seconds of moving to `at`.
    float follow(ka::vec3 at, float dt);
    // The place after being put back at `at` (behind, never ahead of where the racer was).
    float respawned(ka::vec3 at);
    float along() const { return along_; }

private:
    const CourseLine* line_;
    float along_ = 0;
};

// When a racer gets stuck: its best place has not grown by kStep in kSeconds while racing. A bot
// wobbling on the spot, pinned, or falling again and again at one place never grows its best. A fall is
// forgiven once per best place: the bot gets kSeconds from the respawn, plus the time to run back to
// where it was at kRunBack metres a second, to beat its best.
class StuckWatch {
public:
    static constexpr float kStep = 1;
    static constexpr double kSeconds = 10;
    static constexpr float kRunBack = 3;

    // True when this sample begins a stuck episode. An episode ends when the best grows again.
    bool sample(double t, float along);
    void respawned(double t, float along);
    bool stuck() const { return stuck_; }
    float best() const { return best_; }
    // When the best last grew (or the forgiven fall's clock started).
    double since() const { return since_; }

private:
    bool started_ = false;
    bool stuck_ = false;
    bool forgiven_ = false;
    float best_ = 0;
    double since_ = 0;
};

}  // namespace knockabout::bench
