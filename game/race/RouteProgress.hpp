// How far along a course a racer is: the distance along the course's route (its way-points, start to
// finish) up to the point of the route nearest to the racer. Nearest in 3D, so where the course passes
// over or under itself the racer counts on the level it is on.
#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace knockabout {

class RouteProgress {
public:
    explicit RouteProgress(std::vector<ka::vec3> points);
    // 0 at the first way-point; a route of fewer than two points measures nothing (always 0).
    float at(ka::vec3 position) const;

private:
    std::vector<ka::vec3> points_;
    std::vector<float> from_start_;  // along the route to each way-point
};

}  // namespace knockabout
