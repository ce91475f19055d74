// How an object's lossy scale applies to each kind of shape, shared by the simulation and the triangle export.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace ka::physics_detail {

// Boxes, hulls and meshes stretch per axis; mirroring is dropped so their surfaces keep facing out.
inline vec3 point_scale(vec3 lossy) { return glm::abs(lossy); }
inline float sphere_scale(vec3 lossy) {
    return std::max({std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z)});
}
inline float capsule_radius_scale(vec3 lossy) { return std::max(std::abs(lossy.x), std::abs(lossy.z)); }
inline float capsule_height_scale(vec3 lossy) { return std::abs(lossy.y); }
// The collider's centre in the object's frame.
inline vec3 scaled_center(vec3 center, vec3 lossy) { return center * lossy; }

}  // namespace ka::physics_detail
