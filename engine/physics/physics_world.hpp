// The physics system (Bullet behind it): fixed steps, contact and trigger events, gravity and ray casts.
//
// One fixed step, after the scripts' on_physics_step:
//   1. objects whose transforms moved are brought into the simulation (static colliders re-placed,
//      kinematic bodies given their new pose, dynamic bodies teleported or carried by a moving parent);
//   2. one Bullet step of 0.02 s;
//   3. dynamic bodies write their poses back to their transforms;
//   4. every pair of colliders that touches (a contact point at most 0.001 apart) is compared with the
//      previous step's pairs, then trigger events and after them contact events are delivered to every
//      enabled component of both objects: first the pairs that ended, then the new ones, then the lasting
//      ones, each in a fixed order. Nothing is ever dispatched from inside the solver. A Contact's normal
//      points from the other collider towards the receiver's, and its relative velocity is the other's
//      velocity minus the receiver's as they met (before the step that resolved them).
// A pair needs a body on at least one side. Kinematic bodies meet dynamic bodies and trigger volumes of
// every kind, never static or kinematic solids. A collider that leaves the simulation (disabled,
// deactivated, destroyed) ends its pairs at the next step's delivery; a solid switched to a trigger ends its
// contacts and begins a trigger overlap. An object deactivated or destroyed during delivery hears nothing
// more, which is checked before every single call.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/system.hpp"
#include "engine/core/world.hpp"

namespace ka {

class Body;
class Collider;
namespace physics_detail {
struct Record;
struct Simulation;
}  // namespace physics_detail

struct RayHit {
    vec3 point{0};
    vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Object* object = nullptr;
};

class PhysicsWorld final : public System {
public:
    static constexpr int kOrder = 100;
    static constexpr vec3 kDefaultGravity{0, -9.81f, 0};

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int order() const override { return kOrder; }
    void fixed_step(World& world, float dt) override;

    vec3 gravity() const { return gravity_; }
    void set_gravity(vec3 gravity);

    // The closest solid hit along a ray; trigger volumes and the ignored body are passed through. Objects
    // are where the last physics step left them (or where a teleport put them).
    std::optional<RayHit> raycast(vec3 origin, vec3 direction, float max_distance,
                                  const Body* ignore = nullptr) const;

    // For Body and Collider only.
    void refresh(Object& object);
    void reconfigure(physics_detail::Record& record);
    void reshape(physics_detail::Record& record);
    // Moves the Bullet object to its object's transform with no sweep.
    void teleport(physics_detail::Record& record) { place_from_transform(record, /*sweep=*/false); }
    physics_detail::Simulation& simulation() { return *simulation_; }

private:
    using Record = physics_detail::Record;
    // records.cpp: which Bullet objects exist, and their settings.
    void create_record(Object& object, Body* body, Collider* collider);
    void destroy_record(Record& record);
    void configure_and_add(Record& record);
    void remove_from_world(Record& record);
    // Sleeping bodies do not notice a collider appear, change or go, nor a static one move; this wakes them.
    void wake_bodies_around(const Record& record);
    // physics_world.cpp: the step.
    void sync_before_step(float dt);
    void carry_with_parent(Record& record, const Object& parent, float dt);
    void place_from_transform(Record& record, bool sweep);
    void note_transform(Record& record);
    void write_back_after_step();
    void deliver_events();

    World& world_;
    vec3 gravity_ = kDefaultGravity;
    std::unique_ptr<physics_detail::Simulation> simulation_;
};

// Adds the physics system to the world and offers it as a service to the components.
PhysicsWorld& install_physics(World& world);

}  // namespace ka
