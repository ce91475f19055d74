// The colliders' document fields and setters, and the hexagonal prism's corners.
#include "engine/physics/colliders.hpp"

#include <cmath>
#include <numbers>

#include "engine/physics/mesh_collider.hpp"

namespace ka {

// Each collider binds its own dimensions and then calls the base; without that call the centre,
// trigger, walkable and surface fields would not be bound.
void BoxCollider::bind(Binding& b) {
    b.field("size", size_);
    Collider::bind(b);
}

void BoxCollider::set_size(vec3 size) {
    size_ = size;
    shape_changed();
}

void SphereCollider::bind(Binding& b) {
    b.field("radius", radius_);
    Collider::bind(b);
}

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::bind(Binding& b) {
    b.field("radius", radius_);
    b.field("height", height_);
    Collider::bind(b);
}

// Takes both dimensions together so that a collider in the simulation is rebuilt once, not once
// for each value.
void CapsuleCollider::set_dimensions(float radius, float height) {
    radius_ = radius;
    height_ = height;
    shape_changed();
}

void HexPrismCollider::bind(Binding& b) {
    b.field("radius", radius_);
    b.field("height", height_);
    Collider::bind(b);
}

void HexPrismCollider::set_dimensions(float radius, float height) {
    radius_ = radius;
    height_ = height;
    shape_changed();
}

// Builds twelve corners and the surface triangles anew on each call. The simulation's hull uses
// the points alone; the triangles describe the surface for other readers of the shape.
Shape HexPrismCollider::shape() const {
    HullShape hull;
    const float half = height_ * 0.5f;
    for (int i = 0; i < 6; ++i) {
        // With radius 1 and height 1, corner 1 is at 60 degrees: x = 0.5, z = 0.866, y = 0.5 and
        // -0.5, stored at indices 2 and 3.
        const float angle = std::numbers::pi_v<float> / 3 * static_cast<float>(i);
        const float x = radius_ * std::cos(angle), z = radius_ * std::sin(angle);
        hull.points.emplace_back(x, half, z);   // top corner i at 2i
        hull.points.emplace_back(x, -half, z);  // bottom corner i at 2i + 1
    }
    for (int i = 1; i < 5; ++i) {  // both caps as fans from corner 0
        hull.triangles.insert(hull.triangles.end(), {0, 2 * i, 2 * i + 2});
        hull.triangles.insert(hull.triangles.end(), {1, 2 * i + 1, 2 * i + 3});
    }
    for (int i = 0; i < 6; ++i) {
        // Wraps the last wall round to corner 0; without it, i = 5 would use index 12, past the
        // twelve points.
        const int j = (i + 1) % 6;
        hull.triangles.insert(hull.triangles.end(), {2 * i, 2 * i + 1, 2 * j + 1});
        hull.triangles.insert(hull.triangles.end(), {2 * i, 2 * j + 1, 2 * j});
    }
    return hull;
}

void MeshCollider::bind(Binding& b) {
    b.field("vertices", vertices_);
    b.field("indices", indices_);
    Collider::bind(b);
}

// Indices are not checked here; build_shape reports a bad mesh when it builds the shape. Spans
// from an earlier shape() call must not be used after this, since they pointed into the replaced
// data.
void MeshCollider::set_mesh(std::vector<vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shape_changed();
}

}  // namespace ka
