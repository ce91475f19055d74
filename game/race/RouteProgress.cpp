// Progress along a course's route.
#include "game/race/RouteProgress.hpp"

#include <algorithm>
#include <limits>

namespace knockabout {

// Fills from_start_ in step with points_ as running totals: way-points (0,0,0), (3,0,0), (3,4,0)
// give 0, 3, 7.
RouteProgress::RouteProgress(std::vector<ka::vec3> points) : points_(std::move(points)) {
    float run = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) run += glm::distance(points_[i - 1], points_[i]);
        from_start_.push_back(run);
    }
}

float RouteProgress::at(ka::vec3 position) const {
    float best_distance = std::numeric_limits<float>::max();
    float best = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const ka::vec3 a = points_[i - 1], leg = points_[i] - a;
        const float length_squared = glm::dot(leg, leg);
        // The clamp keeps the projection between the leg's two ends. Two way-points on one spot
        // would divide by zero, so such a leg counts as its start.
        const float t = length_squared > 1e-8f ? std::clamp(glm::dot(position - a, leg) / length_squared, 0.f, 1.f) : 0.f;
        const float d = glm::distance(position, a + leg * t);
        // On a tie the earlier leg stays. With the way-points above, (4,2,0) is nearest the second
        // leg at t 0.5, giving 3 + 0.5 * 4 = 5.
        if (d < best_distance) {
            best_distance = d;
            best = from_start_[i - 1] + t * (from_start_[i] - from_start_[i - 1]);
        }
    }
    return best;
}

}  // namespace knockabout
