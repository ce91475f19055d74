// Triangulating boxes, spheres, capsules, hulls and meshes; convex shapes are turned to face outwards.
#include "engine/physics/shape_triangles.hpp"

#include <cmath>
#include <numbers>

#include "engine/physics/shape_scale.hpp"

namespace ka::physics_detail {

namespace {

// Convex shapes around the origin: a triangle whose normal points inwards is flipped, a degenerate one dropped.
void add_outward(std::vector<vec3>& out, vec3 a, vec3 b, vec3 c) {
    const vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-12f) return;
    if (glm::dot(n, a + b + c) < 0) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

void add_box(vec3 h, std::vector<vec3>& out) {
    auto corner = [h](int i) { return vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    // Each face as two triangles over its four corners.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : kFaces) {
        add_outward(out, corner(f[0]), corner(f[1]), corner(f[2]));
        add_outward(out, corner(f[0]), corner(f[2]), corner(f[3]));
    }
}

// A sphere whose upper half is lifted and lower half lowered by half_gap: a capsule when half_gap > 0.
// The equator appears twice, once per half, and the band between the two copies is the cylinder.
void add_round(float radius, float half_gap, std::vector<vec3>& out) {
    constexpr int kSegments = 12;
    constexpr int kRings = 6;  // even, so the equator is a ring
    auto point = [&](int row, int seg) {
        const bool upper = row <= kRings / 2;
        const float polar = std::numbers::pi_v<float> * static_cast<float>(upper ? row : row - 1) / kRings;
        const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(seg) / kSegments;
        return vec3(radius * std::sin(polar) * std::cos(around),
                    radius * std::cos(polar) + (upper ? half_gap : -half_gap),
                    radius * std::sin(polar) * std::sin(around));
    };
    for (int row = 0; row <= kRings; ++row)
        for (int seg = 0; seg < kSegments; ++seg) {
            const vec3 a = point(row, seg), b = point(row, seg + 1);
            const vec3 c = point(row + 1, seg), d = point(row + 1, seg + 1);
            add_outward(out, a, b, d);
            add_outward(out, a, d, c);
        }
}

}  // namespace

bool mesh_is_valid(const MeshShape& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
    for (int i : mesh.indices)
        if (i < 0 || static_cast<std::size_t>(i) >= mesh.vertices.size()) return false;
    return true;
}

void append_shape_triangles(const Shape& shape, vec3 lossy, std::vector<vec3>& out) {
    if (auto* box = std::get_if<BoxShape>(&shape)) {
        add_box(box->half_extents * point_scale(lossy), out);
    } else if (auto* sphere = std::get_if<SphereShape>(&shape)) {
        add_round(sphere->radius * sphere_scale(lossy), 0, out);
    } else if (auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        const float r = capsule->radius * capsule_radius_scale(lossy);
        const float h = capsule->height * capsule_height_scale(lossy);
        add_round(r, std::max(0.f, h * 0.5f - r), out);
    } else if (auto* hull = std::get_if<HullShape>(&shape)) {
        const vec3 s = point_scale(lossy);
        for (std::size_t i = 0; i + 2 < hull->triangles.size(); i += 3)
            add_outward(out, hull->points[hull->triangles[i]] * s, hull->points[hull->triangles[i + 1]] * s,
                        hull->points[hull->triangles[i + 2]] * s);
    } else if (auto* mesh = std::get_if<MeshShape>(&shape)) {
        if (!mesh_is_valid(*mesh)) return;
        const vec3 s = point_scale(lossy);
        for (int i : mesh->indices) out.push_back(mesh->vertices[i] * s);
    }
}

}  // namespace ka::physics_detail
