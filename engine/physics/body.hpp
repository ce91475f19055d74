// A rigid body: a dynamic object moved by the simulation, or a kinematic one that follows its transform.
//
// Dynamic bodies write their pose to their object's transform after every physics step; a script that
// moves the transform teleports the body. Kinematic bodies follow their object's transform (tweens,
// scripts) and push and carry the dynamic bodies they meet. A dynamic body parented under a moving object
// rides along with it: each step it moves with the parent's motion and turns with the parent's yaw, until
// it is detached. The body's shape is the first enabled collider on its own object (collider.hpp).
#pragma once
#include <cstdint>

#include "engine/core/component.hpp"

namespace ka {

class Collider;
class PhysicsWorld;
namespace physics_detail {
struct Record;
}

class Body final : public Component {
public:
    std::string type_name() const override { return "Body"; }
    void bind(Binding& b) override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // World units per second. Setting a kinematic body's velocity does nothing: its transform moves it.
    vec3 velocity() const;
    void set_velocity(vec3 velocity);
    // Counts set_velocity calls, so a helper that steers the body can tell whether a script set it since.
    std::uint64_t velocity_writes() const { return velocity_writes_; }
    // Radians per second about each world axis.
    vec3 angular_velocity() const;
    void set_angular_velocity(vec3 velocity);
    // A force acts through the next physics step; an impulse changes the velocity at once.
    void add_force(vec3 force);
    void add_impulse(vec3 impulse);

    // Teleports body and transform with no sweep; the velocity is kept.
    void move_to(vec3 position);
    void set_rotation(quat rotation);

    bool is_kinematic() const { return is_kinematic_; }
    void set_kinematic(bool kinematic);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);

    float mass() const { return mass_; }
    void set_mass(float mass);
    float friction() const { return friction_; }
    void set_friction(float friction);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float bounciness);
    float linear_damping() const { return linear_damping_; }
    float angular_damping() const { return angular_damping_; }
    void set_damping(float linear, float angular);

    // Locks rotation about world axes (a character that must not tip over locks x and z).
    bool freeze_rotation_x() const { return freeze_x_; }
    bool freeze_rotation_y() const { return freeze_y_; }
    bool freeze_rotation_z() const { return freeze_z_; }
    void set_freeze_rotation(bool x, bool y, bool z);

    // The collider that shapes the body, while it is in the simulation.
    Collider* collider() const;
    bool in_simulation() const { return record_ != nullptr; }
    // Asleep: at rest and skipped by the solver until something touches or moves it.
    bool is_sleeping() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics();
    void reconfigure();

    float mass_ = 1;
    bool is_kinematic_ = false;
    bool use_gravity_ = true;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    float linear_damping_ = 0;
    float angular_damping_ = 0.05f;
    bool freeze_x_ = false;
    bool freeze_y_ = false;
    bool freeze_z_ = false;
    // Velocities that wait for the body to enter the simulation.
    vec3 pending_velocity_{0};
    std::uint64_t velocity_writes_ = 0;
    vec3 pending_angular_velocity_{0};
    physics_detail::Record* record_ = nullptr;
};

}  // namespace ka
