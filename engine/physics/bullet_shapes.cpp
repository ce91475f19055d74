// Bullet shapes: primitives at the object's scale, hulls with a thin margin, meshes in a scaled tree.
#include "engine/physics/bullet_shapes.hpp"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/shape_scale.hpp"
#include "engine/physics/shape_triangles.hpp"

namespace ka::physics_detail {

namespace {

// Bullet rounds convex shapes by their margin; hulls add it outside, so it is kept thin.
constexpr float kHullMargin = 0.005f;
// Upper limit for a box's margin; thin boxes get less.
constexpr float kDefaultMargin = 0.04f;
// Smallest radius or half extent handed to Bullet, in world units.
constexpr float kSmallest = 1e-3f;

std::string where(const Record& r) { return r.object->path() + ": " + r.collider->type_name(); }

// Written as value >= kSmallest so that NaN fails the test as well as zero and negative values;
// each of them is logged and replaced by 0.001.
float positive(const Record& r, float value, const char* what) {
    if (value >= kSmallest) return value;
    log::error(where(r) + " has a " + what + " of " + std::to_string(value) + "; using " + std::to_string(kSmallest));
    return kSmallest;
}

// Half extents are raised to the minimum before the margin is derived from them. For a half size
// of (0.5, 0.02, 0.5) the margin is min(0.04, 0.01) = 0.01; a box with its thinnest side at the
// minimum gets 0.0005.
std::unique_ptr<btCollisionShape> box(const Record& r, vec3 half) {
    half = {positive(r, half.x, "half width"), positive(r, half.y, "half height"), positive(r, half.z, "half depth")};
    auto shape = std::make_unique<btBoxShape>(to_bt(half));
    // The box keeps its size; a margin thicker than half of its thinnest side would eat it.
    shape->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

std::unique_ptr<btCollisionShape> hull(std::span<const vec3> points, vec3 scale) {
    auto shape = std::make_unique<btConvexHullShape>();
    // The scale is baked into the points, so the shape needs no local scaling. Passing false skips
    // the bounds update for each point, which makes the single recalcLocalAabb after the loop
    // necessary.
    for (const vec3& p : points) shape->addPoint(to_bt(p * scale), false);
    shape->recalcLocalAabb();
    shape->setMargin(kHullMargin);
    return shape;
}

// Validation comes first because both later paths rely on it: the tree loop reads indices in
// threes and uses them to index the vertices. Static colliders, which have no body, and kinematic
// bodies get the triangle tree.
std::unique_ptr<btCollisionShape> mesh(Record& r, const MeshShape& m, vec3 scale, bool fresh_mesh) {
    if (!mesh_is_valid(m)) {
        log::error(where(r) + " has no usable triangles (indices must be triples of vertex numbers)");
        return std::make_unique<btEmptyShape>();
    }
    if (r.body && !r.body->is_kinematic()) {
        log::error(where(r) + " is a mesh on a dynamic body; it collides as the convex hull of its vertices");
        return hull(m.vertices, scale);
    }
    if (fresh_mesh || !r.mesh_tree) {
        // The tree holds a plain pointer to mesh_data, so it goes before the data it reads is
        // replaced.
        r.mesh_tree.reset();
        r.mesh_data = std::make_unique<btTriangleMesh>(/*use32bitIndices=*/true, /*use4componentVertices=*/false);
        for (std::size_t i = 0; i < m.indices.size(); i += 3)
            r.mesh_data->addTriangle(to_bt(m.vertices[m.indices[i]]), to_bt(m.vertices[m.indices[i + 1]]),
                                     to_bt(m.vertices[m.indices[i + 2]]), /*removeDuplicateVertices=*/false);
        r.mesh_tree = std::make_unique<btBvhTriangleMeshShape>(r.mesh_data.get(), /*useQuantizedAabbCompression=*/true);
    }
    // The tree is built in unscaled units and the scale sits in this wrapper, so a change of scale
    // reuses the tree. The wrapper points at r.mesh_tree, which must stay alive as long as the
    // shape is in use.
    return std::make_unique<btScaledBvhTriangleMeshShape>(r.mesh_tree.get(), to_bt(scale));
}

}  // namespace

void build_shape(Record& r, bool fresh_mesh) {
    if (!r.collider) {
        r.shape = std::make_unique<btEmptyShape>();
        r.offset = vec3(0);
        return;
    }
    // For a mesh this holds spans into the collider's own vectors, so the collider must not change
    // its mesh while the shape is being built.
    const Shape shape = r.collider->shape();
    const vec3 lossy = r.scale;
    r.offset = scaled_center(r.collider->center(), lossy);
    if (auto* b = std::get_if<BoxShape>(&shape)) {
        r.shape = box(r, b->half_extents * point_scale(lossy));
    } else if (auto* s = std::get_if<SphereShape>(&shape)) {
        r.shape = std::make_unique<btSphereShape>(positive(r, s->radius * sphere_scale(lossy), "radius"));
    } else if (auto* c = std::get_if<CapsuleShape>(&shape)) {
        const float radius = positive(r, c->radius * capsule_radius_scale(lossy), "radius");
        const float height = c->height * capsule_height_scale(lossy);
        // Bullet's capsule height is the cylinder between the cap centres, while ours runs end to
        // end: radius 0.5 and height 2 give 1. A height below the diameter, such as 0.6, is
        // clamped to 0 and leaves a sphere.
        r.shape = std::make_unique<btCapsuleShape>(radius, std::max(0.f, height - 2 * radius));
    } else if (auto* h = std::get_if<HullShape>(&shape)) {
        r.shape = hull(h->points, point_scale(lossy));
    } else if (auto* m = std::get_if<MeshShape>(&shape)) {
        r.shape = mesh(r, *m, point_scale(lossy), fresh_mesh);
    }
}

}  // namespace ka::physics_detail
