// The Bullet world's set-up and tear-down, and poses between objects and their Bullet objects.
#include "engine/physics/simulation.hpp"

namespace ka::physics_detail {

Simulation::Simulation() {
    // Sleeping and static objects keep their bounds; whatever moves them refreshes them.
    world.setForceUpdateAllAabbs(false);
}

Simulation::~Simulation() {
    for (auto& r : records)
        if (r->in_world) {
            if (btRigidBody* rb = r->rigid()) world.removeRigidBody(rb);
            else world.removeCollisionObject(r->bullet.get());
        }
}

btTransform bullet_pose(const Record& r, vec3 position, quat rotation) {
    return btTransform(to_bt(rotation), to_bt(position + rotation * r.offset));
}

vec3 object_position(const Record& r, const btTransform& pose) {
    return to_vec3(pose.getOrigin()) - to_quat(pose.getRotation()) * r.offset;
}

}  // namespace ka::physics_detail
