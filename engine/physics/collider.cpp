// Collider basics: document fields, entering and leaving the simulation, and the world-space surface.
#include "engine/physics/collider.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_scale.hpp"
#include "engine/physics/shape_triangles.hpp"
#include "engine/physics/simulation.hpp"

namespace ka {

void Collider::bind(Binding& b) {
    b.field("center", center_);
    b.field("is_trigger", is_trigger_);
    b.field("walkable", walkable_);
    b.field("friction", friction_);
    b.field("bounciness", bounciness_);
}

PhysicsWorld* Collider::physics() { return world().service<PhysicsWorld>(); }

void Collider::on_enable() {
    if (PhysicsWorld* p = physics()) p->refresh(object());
    else log::error(object().path() + ": " + type_name() + " needs the physics world, which is not installed");
}

void Collider::on_disable() {
    if (PhysicsWorld* p = physics()) p->refresh(object());
}

void Collider::on_destroy() {
    if (PhysicsWorld* p = physics()) p->refresh(object());
}

void Collider::set_trigger(bool trigger) {
    if (is_trigger_ == trigger) return;
    is_trigger_ = trigger;
    // The shape itself stays the same, so the record is reconfigured and not reshaped.
    if (record_) physics()->reconfigure(*record_);
}

// The centre is part of the shape's placement: build_shape turns it into the record's offset, so a
// new centre needs a reshape.
void Collider::set_center(vec3 center) {
    center_ = center;
    shape_changed();
}

void Collider::shape_changed() {
    if (record_) physics()->reshape(*record_);
}

// Null for a static collider, and for any collider that is outside the simulation at the moment.
Body* Collider::attached_body() const { return record_ ? record_->body : nullptr; }

void Collider::world_triangles(std::vector<vec3>& out) const {
    // The vector may already hold other colliders' triangles; just the points from here on are in
    // this collider's local frame and get transformed.
    const std::size_t first = out.size();
    const vec3 lossy = transform().lossy_scale();
    physics_detail::append_shape_triangles(shape(), lossy, out);
    const vec3 origin = transform().position();
    const quat rotation = transform().rotation();
    // The appended points already carry the object's scale, so the centre has to be scaled as well
    // before the two are added; rotation and position follow. It all comes from the transform, so
    // no record is needed.
    const vec3 center = physics_detail::scaled_center(center_, lossy);
    for (std::size_t i = first; i < out.size(); ++i) out[i] = origin + rotation * (center + out[i]);
}

}  // namespace ka
