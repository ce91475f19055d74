// Body: document fields, run-time switches, velocities and teleports, all passed on to its Bullet object.
#include "engine/physics/body.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/simulation.hpp"

namespace ka {

using physics_detail::Motion;
using physics_detail::to_bt;
using physics_detail::to_vec3;

void Body::bind(Binding& b) {
    b.field("mass", mass_);
    b.field("is_kinematic", is_kinematic_);
    b.field("use_gravity", use_gravity_);
    b.field("friction", friction_);
    b.field("bounciness", bounciness_);
    b.field("linear_damping", linear_damping_);
    b.field("angular_damping", angular_damping_);
    b.field("freeze_rotation_x", freeze_x_);
    b.field("freeze_rotation_y", freeze_y_);
    b.field("freeze_rotation_z", freeze_z_);
}

PhysicsWorld* Body::physics() { return world().service<PhysicsWorld>(); }

// Refreshes the whole object rather than this component, because the Bullet object depends on the
// body and its colliders together; the hooks in Collider make the same call.
void Body::on_enable() {
    if (PhysicsWorld* p = physics()) p->refresh(object());
    else log::error(object().path() + ": Body needs the physics world, which is not installed");
}

void Body::on_disable() {
    if (PhysicsWorld* p = physics()) p->refresh(object());
}

void Body::on_destroy() {
    if (PhysicsWorld* p = physics()) p->refresh(object());
}

// Hands changed fields to the simulation. Without a record the setters have changed just the
// fields, and nothing else needs updating.
void Body::reconfigure() {
    if (record_) physics()->reconfigure(*record_);
}

vec3 Body::velocity() const {
    if (!record_) return pending_velocity_;
    return to_vec3(record_->rigid()->getLinearVelocity());
}

void Body::set_velocity(vec3 velocity) {
    // Counted before the early returns, so a call that is stored or dropped counts too. add_force
    // and add_impulse do not count.
    ++velocity_writes_;
    if (!record_) {
        pending_velocity_ = velocity;
        return;
    }
    if (record_->motion != Motion::Dynamic) return;
    record_->rigid()->setLinearVelocity(to_bt(velocity));
    // Setting a velocity does not wake a sleeping body in Bullet, and the solver would skip it;
    // the same holds for the other activate calls here.
    record_->rigid()->activate(true);
}

vec3 Body::angular_velocity() const {
    if (!record_) return pending_angular_velocity_;
    return to_vec3(record_->rigid()->getAngularVelocity());
}

// The mask is applied before the value is stored or passed on, so both paths respect the locks:
// with x and z frozen, (2, 3, 4) becomes (0, 3, 0).
void Body::set_angular_velocity(vec3 velocity) {
    // Bullet's angular factor guards the solver only; a set velocity must respect the locks too.
    velocity *= vec3(freeze_x_ ? 0 : 1, freeze_y_ ? 0 : 1, freeze_z_ ? 0 : 1);
    if (!record_) {
        pending_angular_velocity_ = velocity;
        return;
    }
    if (record_->motion != Motion::Dynamic) return;
    record_->rigid()->setAngularVelocity(to_bt(velocity));
    record_->rigid()->activate(true);
}

// Unlike a velocity or an impulse, a force given before the body is in the simulation is dropped,
// not kept for later.
void Body::add_force(vec3 force) {
    if (!record_ || record_->motion != Motion::Dynamic) return;
    record_->rigid()->applyCentralForce(to_bt(force));
    record_->rigid()->activate(true);
}

void Body::add_impulse(vec3 impulse) {
    if (!record_) {
        // Does Bullet's impulse arithmetic by hand: an impulse of 10 on a mass of 2 adds 5 to the
        // waiting velocity. The mass test also keeps the division from a zero mass.
        if (!is_kinematic_ && mass_ > 0) pending_velocity_ += impulse / mass_;
        return;
    }
    if (record_->motion != Motion::Dynamic) return;
    record_->rigid()->applyCentralImpulse(to_bt(impulse));
    record_->rigid()->activate(true);
}

// The transform must be set first: teleport gets the record alone, so the new position has to come
// from the object.
void Body::move_to(vec3 position) {
    transform().set_position(position);
    if (record_) physics()->teleport(*record_);
}

void Body::set_rotation(quat rotation) {
    transform().set_rotation(rotation);
    if (record_) physics()->teleport(*record_);
}

void Body::set_kinematic(bool kinematic) {
    if (is_kinematic_ == kinematic) return;
    is_kinematic_ = kinematic;
    reconfigure();
}

void Body::set_use_gravity(bool use) {
    if (use_gravity_ == use) return;
    use_gravity_ = use;
    reconfigure();
}

void Body::set_mass(float mass) {
    mass_ = mass;
    reconfigure();
}

void Body::set_friction(float friction) {
    friction_ = friction;
    reconfigure();
}

void Body::set_bounciness(float bounciness) {
    bounciness_ = bounciness;
    reconfigure();
}

void Body::set_damping(float linear, float angular) {
    linear_damping_ = linear;
    angular_damping_ = angular;
    reconfigure();
}

void Body::set_freeze_rotation(bool x, bool y, bool z) {
    freeze_x_ = x;
    freeze_y_ = y;
    freeze_z_ = z;
    reconfigure();
}

// Null outside the simulation, and also for a body in it that has no collider and so runs with an
// empty shape.
Collider* Body::collider() const { return record_ ? record_->collider : nullptr; }

bool Body::is_sleeping() const { return record_ && record_->bullet->getActivationState() == ISLAND_SLEEPING; }

}  // namespace ka
