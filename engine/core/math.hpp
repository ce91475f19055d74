// Vector and rotation helpers in the game's frame: x right, y up, z forward; Euler angles in degrees,
// applied roll (z), then pitch (x), then yaw (y). Positive yaw turns right, positive pitch looks down.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ka {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};

quat euler_degrees(vec3 pitch_yaw_roll);
// Euler angles of a rotation, each in [0, 360).
vec3 to_euler_degrees(const quat& q);
// Rotation whose +z points along direction, +y as close to up as possible.
quat look_rotation(vec3 direction, vec3 up = kUp);
// Wraps an angle in degrees into [0, 360).
float wrap_degrees(float degrees);

}  // namespace ka
