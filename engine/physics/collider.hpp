// Colliders: the shapes objects touch with, trigger volumes, and the surfaces the navigation bake walks on.
//
// Which Bullet object a collider becomes:
//   - on an object with an enabled Body: that body's shape. A body takes one collider, the first enabled one
//     on its own object; further colliders on a body's object are ignored with a log line;
//   - on an object without a Body: a static collider, even under a moving parent. A script may move it (it
//     is re-placed when its transform changes) but it pushes nothing; give every moving part its own Body.
//
// The object's lossy scale multiplies the shape: boxes, hulls and meshes per axis, spheres by the largest
// axis, capsules' radius by the larger of x and z and their height by y.
#pragma once
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/component.hpp"

namespace ka {

class Body;
class PhysicsWorld;
namespace physics_detail {
struct Record;
}

// Shapes in the collider's own units, around the collider's centre, before the object's scale.
struct BoxShape {
    vec3 half_extents{0.5f};
};
struct SphereShape {
    float radius = 0.5f;
};
// Along y; the height runs end to end, caps included.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2;
};
// A convex hull given by its corners and its surface (index triples).
struct HullShape {
    std::vector<vec3> points;
    std::vector<int> triangles;
};
// A triangle mesh; the spans point into the collider that owns the data.
struct MeshShape {
    std::span<const vec3> vertices;
    std::span<const int> indices;
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, HullShape, MeshShape>;

class Collider : public Component {
public:
    void bind(Binding& b) override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // The shape in the collider's own units (see above).
    virtual Shape shape() const = 0;

    bool is_trigger() const { return is_trigger_; }
    // Takes effect at once: a solid that becomes a trigger ends its contacts and lets bodies fall through.
    void set_trigger(bool trigger);
    // Baked into the navigation mesh where its surface is flat enough.
    bool walkable() const { return walkable_; }
    void set_walkable(bool walkable) { walkable_ = walkable; }
    vec3 center() const { return center_; }
    void set_center(vec3 center);

    // The collider's own friction and bounciness; negative means not set (the body's values are used, or
    // 0.6 and 0 on a static collider).
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }

    // The body this collider shapes, if any.
    Body* attached_body() const;
    // Whether the collider takes part in the simulation right now.
    bool in_simulation() const { return record_ != nullptr; }

    // The surface as world-space triangles, three points each, appended to out. A triangle (a, b, c) faces
    // where cross(b - a, c - a) points: outwards, that is clockwise seen from outside in this left-handed
    // world. Curved shapes come out as coarse polyhedra.
    void world_triangles(std::vector<vec3>& out) const;

protected:
    // Subclasses call this when their dimensions change, so a collider in the simulation is rebuilt.
    void shape_changed();

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics();

    vec3 center_{0};
    bool is_trigger_ = false;
    bool walkable_ = false;
    float friction_ = -1;
    float bounciness_ = -1;
    physics_detail::Record* record_ = nullptr;
    bool extra_collider_reported_ = false;
};

}  // namespace ka
