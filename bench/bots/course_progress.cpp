// Following racers along a course's line and telling when they get stuck.
#include "course_progress.hpp"

#include <algorithm>
#include <limits>

namespace knockabout::bench {

namespace {

// The line's points every metre along it, its ends included.
std::vector<ka::vec3> every_metre(const std::vector<ka::vec3>& points) {
    std::vector<ka::vec3> out;
    if (points.empty()) return out;
    out.push_back(points.front());
    float carried = 0;  // along the current segment, where the next metre mark falls
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float l = glm::distance(points[i - 1], points[i]);
        float at = 1 - carried;
        for (; at <= l; at += 1) out.push_back(glm::mix(points[i - 1], points[i], at / l));
        carried = l - (at - 1);
    }
    if (glm::distance(out.back(), points.back()) > 1e-3f) out.push_back(points.back());
    return out;
}

// Each point the mean of those within `radius` of it either way (fewer towards the ends, which stay put).
std::vector<ka::vec3> smoothed(const std::vector<ka::vec3>& points, float radius) {
    const auto n = static_cast<std::ptrdiff_t>(points.size());
    const auto r = static_cast<std::ptrdiff_t>(radius);
    if (r <= 0 || n < 3) return points;
    std::vector<ka::vec3> out;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const std::ptrdiff_t reach = std::min({r, i, n - 1 - i});
        ka::vec3 sum(0);
        for (std::ptrdiff_t j = i - reach; j <= i + reach; ++j) sum += points[j];
        out.push_back(sum / static_cast<float>(2 * reach + 1));
    }
    return out;
}

}  // namespace

CourseLine::CourseLine(const std::vector<ka::vec3>& points, float smoothing)
    : points_(smoothing > 0 ? smoothed(every_metre(points), smoothing) : points) {
    float along = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) along += glm::distance(points_[i - 1], points_[i]);
        starts_.push_back(along);
    }
}

float CourseLine::nearest(ka::vec3 at, float lowest, float highest) const {
    if (empty()) return at.z;
    float best_distance = std::numeric_limits<float>::infinity(), best = lowest;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const float a_along = starts_[i - 1], l = starts_[i] - a_along;
        if (l <= 0) continue;
        // The part of this segment inside the range, as fractions of it; the first one runs on backwards.
        const float from = i == 1 ? (lowest - a_along) / l : std::max(0.f, (lowest - a_along) / l);
        const float to = std::min(1.f, (highest - a_along) / l);
        if (from > to) continue;
        const ka::vec3 a = points_[i - 1], ab = points_[i] - a;
        const float t = glm::clamp(glm::dot(at - a, ab) / (l * l), from, to);
        const float d = glm::distance(at, a + ab * t);
        if (d < best_distance) {
            best_distance = d;
            best = a_along + t * l;
        }
    }
    return best;
}

float CourseFollower::follow(ka::vec3 at, float dt) {
    along_ = line_->nearest(at, along_ - kSlack, along_ + kTopSpeed * dt);
    return along_;
}

float CourseFollower::respawned(ka::vec3 at) {
    along_ = line_->nearest(at, -std::numeric_limits<float>::infinity(), along_);
    return along_;
}

bool StuckWatch::sample(double t, float along) {
    if (!started_ || along >= best_ + kStep) {
        started_ = true;
        best_ = along;
        since_ = t;
        forgiven_ = false;
        stuck_ = false;
        return false;
    }
    if (stuck_ || t - since_ < kSeconds) return false;
    stuck_ = true;
    return true;
}

void StuckWatch::respawned(double t, float along) {
    if (forgiven_ || stuck_) return;
    forgiven_ = true;
    since_ = t + std::max(0.f, best_ - along) / kRunBack;
}

}  // namespace knockabout::bench
