// Stick arithmetic.
#include "engine/input/stick.hpp"

namespace ka {

// Limits, rescales and compares stick vectors by their length, leaving direction unchanged.
vec2 clamp_to_unit_circle(vec2 v) {
    const float length = glm::length(v);
    return length > 1.f ? v / length : v;
}

vec2 rescale_past_dead_zone(vec2 v, float dead_zone) {
    const float length = glm::length(v);
    if (length <= dead_zone || length <= 0.f) return vec2(0);
    // With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5; results above 1 are capped.
    const float tilt = glm::min(1.f, (length - dead_zone) / (1.f - dead_zone));
    return v / length * tilt;
}

vec2 strongest(std::initializer_list<vec2> values) {
    vec2 best(0);
    for (vec2 v : values)
        if (glm::dot(v, v) > glm::dot(best, best)) best = v;
    return best;
}

}  // namespace ka
