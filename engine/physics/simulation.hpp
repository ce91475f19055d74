// Inside the physics bridge only: the Bullet world and the Bullet objects behind bodies and colliders.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/touch_tracker.hpp"
#include "engine/physics/trigger_overlap.hpp"

namespace ka {
class Body;
class Collider;
}  // namespace ka

namespace ka::physics_detail {

inline btVector3 to_bt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 to_vec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat to_quat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Collision groups. Each mask lists the groups a pair may form with, and every pair is listed on both
// sides: bodies meet everything, kinematic solids meet bodies and triggers only, two static objects
// never meet.
enum Group : int {
    kDynamic = 1 << 0,
    kStaticSolid = 1 << 1,
    kKinematicSolid = 1 << 2,
    kStaticTrigger = 1 << 3,
    kKinematicTrigger = 1 << 4,
    kAllGroups = kDynamic | kStaticSolid | kKinematicSolid | kStaticTrigger | kKinematicTrigger,
};

enum class Motion { Static, Kinematic, Dynamic };

// One Bullet collision object: a static collider, or a body with the collider that shapes it.
struct Record {
    Object* object = nullptr;
    Body* body = nullptr;          // null for a static collider
    Collider* collider = nullptr;  // null for a body without a collider
    Motion motion = Motion::Static;

    std::unique_ptr<btCollisionShape> shape;
    // A triangle mesh's data and tree, kept while only the scale wrapper around them changes.
    std::unique_ptr<btTriangleMesh> mesh_data;
    std::unique_ptr<btBvhTriangleMeshShape> mesh_tree;
    std::unique_ptr<btDefaultMotionState> motion_state;
    std::unique_ptr<btCollisionObject> bullet;  // a btRigidBody for bodies

    vec3 scale{1};   // the lossy scale the shape was built for
    vec3 offset{0};  // the shape's centre in the object's frame, scaled
    bool in_world = false;

    // What the transform looked like when the simulation last agreed with it.
    std::uint64_t version = 0;
    vec3 local_position{0};
    quat local_rotation{1, 0, 0, 0};
    std::uint64_t parent_id = 0;
    vec3 parent_position{0};
    quat parent_rotation{1, 0, 0, 0};
    // A dynamic body's velocity before the step, and the share of it that carried it with its parent.
    vec3 velocity_before_step{0};
    vec3 carry_velocity{0};

    btRigidBody* rigid() const { return body ? static_cast<btRigidBody*>(bullet.get()) : nullptr; }
};

struct Simulation {
    Simulation();
    ~Simulation();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    TriggerOverlap trigger_overlap{dispatcher, configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<Record>> records;
    TouchTracker touches;
};

// The pose of a record's Bullet object for its object's world pose.
btTransform bullet_pose(const Record& r, vec3 position, quat rotation);
// The object's world position for a record's Bullet pose.
vec3 object_position(const Record& r, const btTransform& pose);

}  // namespace ka::physics_detail
