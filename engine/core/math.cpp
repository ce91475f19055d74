// Euler conversions and look rotations.
#include "engine/core/math.hpp"

#include <cmath>

namespace ka {

quat euler_degrees(vec3 e) {
    // Poses turn most parts about one or two axes only; a turn by zero is the identity and is skipped.
    const vec3 r = glm::radians(e);
    quat q = r.y != 0 ? glm::angleAxis(r.y, kUp) : quat(1, 0, 0, 0);
    if (r.x != 0) q = q * glm::angleAxis(r.x, kRight);
    if (r.z != 0) q = q * glm::angleAxis(r.z, kForward);
    return q;
}

float wrap_degrees(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f) d -= 360.f;
    return d;
}

vec3 to_euler_degrees(const quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const vec3 right = m[0], up = m[1], forward = m[2];
    const float sin_pitch = glm::clamp(-forward.y, -1.f, 1.f);
    float pitch = std::asin(sin_pitch), yaw, roll;
    if (std::abs(sin_pitch) < 0.9999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, fold it all into yaw.
        yaw = std::atan2(-right.z, right.x);
        roll = 0;
    }
    return {wrap_degrees(glm::degrees(pitch)), wrap_degrees(glm::degrees(yaw)),
            wrap_degrees(glm::degrees(roll))};
}

quat look_rotation(vec3 direction, vec3 up) {
    if (glm::dot(direction, direction) < 1e-12f) return quat(1, 0, 0, 0);
    const vec3 f = glm::normalize(direction);
    vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    r = glm::normalize(r);
    const vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace ka
