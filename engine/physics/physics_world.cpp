// The fixed step: transforms into the simulation, one Bullet step, poses back out, then the touch events.
#include "engine/physics/physics_world.hpp"

#include <exception>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/log.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/simulation.hpp"

namespace ka {

using physics_detail::Motion;
using physics_detail::Record;
using physics_detail::to_bt;
using physics_detail::to_quat;
using physics_detail::to_vec3;

namespace {

// A pair touches when a contact point is at most this far apart; Bullet keeps points a little longer.
constexpr float kTouchDistance = 0.001f;

// The turn of a rotation about world y alone.
quat yaw_of(quat q) {
    // Keeps the w and y parts of the quaternion and renormalises them, which leaves the twist
    // about y. A half turn about x has both at zero, so there is no yaw to extract and the
    // identity is returned.
    const quat twist(q.w, 0, q.y, 0);
    const float length = glm::length(twist);
    return length < 1e-6f ? quat(1, 0, 0, 0) : twist / length;
}

// The velocity a body brought into the step. For a dynamic body the solver has already changed the
// current one by the time events are built, so the value saved in sync_before_step is used.
vec3 velocity_at_step(const Record& r) {
    switch (r.motion) {
        case Motion::Dynamic:
            return r.velocity_before_step;
        case Motion::Kinematic:
            return to_vec3(r.rigid()->getLinearVelocity());
        case Motion::Static:
            break;
    }
    return vec3(0);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), simulation_(std::make_unique<physics_detail::Simulation>()) {
    simulation_->world.setGravity(to_bt(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& install_physics(World& world) {
    PhysicsWorld& physics = world.add_system(std::make_unique<PhysicsWorld>(world));
    world.set_service<PhysicsWorld>(&physics);
    return physics;
}

void PhysicsWorld::set_gravity(vec3 gravity) {
    gravity_ = gravity;
    simulation_->world.setGravity(to_bt(gravity));
    // Bullet's world setter passes gravity on to active bodies alone. This loop reaches sleeping
    // ones too and wakes them, since what held them at rest may no longer do so; bodies with
    // gravity switched off are left out.
    for (auto& r : simulation_->records)
        if (r->motion == Motion::Dynamic && r->body->use_gravity()) {
            r->rigid()->setGravity(to_bt(gravity));
            r->rigid()->activate(true);
        }
}

// The order matters: script moves must reach Bullet before it steps, and poses are written back
// before the events so that handlers see transforms from this step.
void PhysicsWorld::fixed_step(World&, float dt) {
    sync_before_step(dt);
    // Zero sub-steps asks Bullet for exactly one step of dt.
    simulation_->world.stepSimulation(dt, 0);
    write_back_after_step();
    deliver_events();
}

// ---- transforms into the simulation ----

void PhysicsWorld::note_transform(Record& r) {
    const Transform& t = r.object->transform;
    r.version = t.version();
    r.local_position = t.local_position();
    r.local_rotation = t.local_rotation();
    const Object* parent = r.object->parent();
    r.parent_id = parent ? parent->id() : 0;
    if (parent) {
        r.parent_position = parent->transform.position();
        r.parent_rotation = parent->transform.rotation();
    }
}

void PhysicsWorld::place_from_transform(Record& r, bool sweep) {
    const Transform& t = r.object->transform;
    const btTransform pose = physics_detail::bullet_pose(r, t.position(), t.rotation());
    // A moving body wakes what it meets by itself; a static collider wakes those where it was and is.
    const bool wakes = r.motion == Motion::Static;
    // Called before and after the move, because bodies resting at the old place lose their support
    // and bodies at the new place gain an obstacle.
    if (wakes) wake_bodies_around(r);
    if (r.motion == Motion::Kinematic && sweep) {
        // Bullet derives the kinematic body's velocity from the move, so it pushes what it meets.
        r.motion_state->setWorldTransform(pose);
    } else {
        // This branch is a teleport. The interpolation pose and the motion state are set along
        // with the body's pose, so no old pose is left behind for Bullet to pick up, and the
        // velocity is not touched.
        r.bullet->setWorldTransform(pose);
        if (btRigidBody* rb = r.rigid()) {
            rb->setInterpolationWorldTransform(pose);
            r.motion_state->setWorldTransform(pose);
            rb->activate(true);
        }
        // Refreshes the broadphase bounds now, so that a ray cast made before the next step finds
        // the object at its new place.
        if (r.in_world) simulation_->world.updateSingleAabb(r.bullet.get());
    }
    if (wakes) wake_bodies_around(r);
    note_transform(r);
}

void PhysicsWorld::carry_with_parent(Record& r, const Object& parent, float dt) {
    btRigidBody& rb = *r.rigid();
    const vec3 parent_position = parent.transform.position();
    const quat parent_rotation = parent.transform.rotation();
    // The parent's rotation since the last recorded pose. The position follows the full turn about
    // the parent's origin, while the body's own rotation takes just the yaw, so a tilting parent
    // does not tip its rider.
    const quat turn = parent_rotation * glm::inverse(r.parent_rotation);
    btTransform pose = rb.getWorldTransform();
    const vec3 centre = to_vec3(pose.getOrigin());
    const vec3 carried = parent_position + turn * (centre - r.parent_position);
    // Moved by velocity for this one step, so the contact with the parent sees no slip and friction adds
    // nothing; the carrying share is taken off again after the step.
    r.carry_velocity = (carried - centre) / dt;
    rb.setLinearVelocity(rb.getLinearVelocity() + to_bt(r.carry_velocity));
    pose.setRotation(to_bt(yaw_of(turn) * to_quat(pose.getRotation())));
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    r.motion_state->setWorldTransform(pose);
    rb.activate(true);
    // Moves the reference pose forward, so the next step carries the body by new motion alone and
    // does not repeat this one.
    r.parent_position = parent_position;
    r.parent_rotation = parent_rotation;
    r.version = r.object->transform.version();
}

void PhysicsWorld::sync_before_step(float dt) {
    // An object marked for destruction leaves the simulation now, not at the end of the frame.
    std::vector<Record*> leaving;
    for (auto& owned : simulation_->records)
        if (owned->object->destroy_pending()) leaving.push_back(owned.get());
    for (Record* r : leaving) destroy_record(*r);

    for (auto& owned : simulation_->records) {
        Record& r = *owned;
        const Transform& t = r.object->transform;
        if (r.motion == Motion::Dynamic) {
            // Cleared each step, because a nonzero value is what tells write_back_after_step that
            // the body was carried. The velocity is saved here, before carry_with_parent adds its
            // share, so events report it without the ride.
            r.carry_velocity = vec3(0);
            r.velocity_before_step = to_vec3(r.rigid()->getLinearVelocity());
        }
        if (t.version() == r.version) continue;
        // A new scale changes the shape itself, not just the pose, so it is handled before the
        // cases that merely move the record.
        if (t.lossy_scale() != r.scale) {
            reshape(r);
            continue;
        }
        const Object* parent = r.object->parent();
        // The version has changed, yet the local pose and the parent are the same, so the motion
        // came from above. A body that was just given another parent fails the id test and is
        // placed afresh, not carried by the difference between two parents.
        const bool only_parent_moved = parent && parent->id() == r.parent_id &&
                                       t.local_position() == r.local_position && t.local_rotation() == r.local_rotation;
        if (r.motion == Motion::Dynamic && only_parent_moved) carry_with_parent(r, *parent, dt);
        else place_from_transform(r, /*sweep=*/true);
    }
}

// ---- poses out of the simulation ----

void PhysicsWorld::write_back_after_step() {
    for (auto& owned : simulation_->records) {
        Record& r = *owned;
        if (r.motion != Motion::Dynamic) continue;
        btRigidBody& rb = *r.rigid();
        const bool carried = r.carry_velocity != vec3(0);
        // Done before the sleep test below, or a body that is no longer active would keep the
        // borrowed velocity.
        if (carried) rb.setLinearVelocity(rb.getLinearVelocity() - to_bt(r.carry_velocity));
        // A sleeping body has not moved, so its transform is left alone. A carried one is written
        // even then, since it did move with its parent.
        if (!rb.isActive() && !carried) continue;
        const btTransform& pose = rb.getWorldTransform();
        Transform& t = r.object->transform;
        t.set_position(physics_detail::object_position(r, pose));
        t.set_rotation(to_quat(pose.getRotation()));
        // Without this, the version change from the two setters above would look like a script's
        // teleport on the next step.
        note_transform(r);
    }
}

// ---- events ----

namespace {

void call(Component& c, physics_detail::TouchPhase phase, bool trigger, Collider& other, const Contact& contact) {
    using physics_detail::TouchPhase;
    if (trigger) {
        if (phase == TouchPhase::Enter) c.on_trigger_enter(other);
        else if (phase == TouchPhase::Stay) c.on_trigger_stay(other);
        else c.on_trigger_exit(other);
    } else {
        if (phase == TouchPhase::Enter) c.on_contact_begin(contact);
        else if (phase == TouchPhase::Stay) c.on_contact_stay(contact);
        else c.on_contact_end(contact);
    }
}

const char* hook_name(physics_detail::TouchPhase phase, bool trigger) {
    using physics_detail::TouchPhase;
    if (trigger) return phase == TouchPhase::Enter ? "on_trigger_enter" : phase == TouchPhase::Stay ? "on_trigger_stay" : "on_trigger_exit";
    return phase == TouchPhase::Enter ? "on_contact_begin" : phase == TouchPhase::Stay ? "on_contact_stay" : "on_contact_end";
}

// Every enabled component of self's object hears about other, as long as the object stays in play.
void deliver(const physics_detail::TouchEvent& e, Collider& self, Collider& other, bool self_is_a) {
    // The pair is stored from a's side. For b the normal is negated and the velocities are
    // swapped, so each receiver gets the other's velocity relative to its own.
    const auto& p = e.pair;
    const Contact contact{&other.object(), &other, p.point, self_is_a ? p.normal_on_a : -p.normal_on_a,
                          self_is_a ? p.velocity_b - p.velocity_a : p.velocity_a - p.velocity_b};
    Object& o = self.object();
    // Uses an index and reads the size again each round, because a handler may add components and
    // invalidate iterators.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        // Tested before each component, since the previous handler may have deactivated or
        // destroyed the object.
        if (!o.active_in_hierarchy() || o.destroy_pending()) return;
        Component& c = *o.components()[i];
        if (!c.enabled() || !c.created()) continue;
        // An exception in one handler is logged and the remaining components still get the event.
        try {
            call(c, e.phase, p.trigger, other, contact);
        } catch (const std::exception& ex) {
            log::error(o.path() + ": " + c.type_name() + "." + hook_name(e.phase, p.trigger) + " failed: " + ex.what());
        }
    }
}

}  // namespace

void PhysicsWorld::deliver_events() {
    std::vector<physics_detail::TouchPair> now;
    btCollisionDispatcher& dispatcher = simulation_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Reduces the manifold to its deepest point, so a pair is reported once per manifold: of
        // distances 0.01 and -0.002 the second wins, as negative means overlap.
        int closest = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (closest < 0 || m->getContactPoint(k).getDistance() < m->getContactPoint(closest).getDistance())
                closest = k;
        // Bullet can keep a manifold with no points, or with points that have drifted apart; at
        // 0.0015 the pair no longer counts as touching.
        if (closest < 0 || m->getContactPoint(closest).getDistance() > kTouchDistance) continue;
        const auto* ra = static_cast<const Record*>(m->getBody0()->getUserPointer());
        const auto* rb = static_cast<const Record*>(m->getBody1()->getUserPointer());
        if (!ra->collider || !rb->collider) continue;
        const btManifoldPoint& point = m->getContactPoint(closest);
        physics_detail::TouchPair pair;
        pair.a = ra->collider;
        pair.b = rb->collider;
        // One trigger is enough to make the whole pair a trigger pair, and then both sides get the
        // trigger hooks.
        pair.trigger = ra->collider->is_trigger() || rb->collider->is_trigger();
        pair.point = (to_vec3(point.getPositionWorldOnA()) + to_vec3(point.getPositionWorldOnB())) * 0.5f;
        // Bullet's normal on B points from B towards A, so a receives a normal that points away
        // from what it touched.
        pair.normal_on_a = to_vec3(point.m_normalWorldOnB);
        pair.velocity_a = velocity_at_step(*ra);
        pair.velocity_b = velocity_at_step(*rb);
        pair.depth = point.getDistance();
        now.push_back(pair);
    }
    // The tracker gets the complete list of this step's pairs at once, so gathering ends before
    // the first handler runs.
    const auto events = simulation_->touches.advance(std::move(now));
    for (const auto& e : events) {
        deliver(e, *e.pair.a, *e.pair.b, true);
        deliver(e, *e.pair.b, *e.pair.a, false);
    }
}

// ---- ray casts ----

namespace {

struct SolidRay final : btCollisionWorld::ClosestRayResultCallback {
    SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), ignore(ignore) {
        // Seen as a dynamic body, which every group meets.
        m_collisionFilterGroup = physics_detail::kDynamic;
        m_collisionFilterMask = physics_detail::kAllGroups;
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The base test applies the group and mask filter. After it, the ignored object and
        // objects without contact response are skipped, so the ray passes through them to whatever
        // lies behind.
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != ignore && object->hasContactResponse();
    }
    const btCollisionObject* ignore;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, float max_distance, const Body* ignore) const {
    // Compares the squared length, so directions shorter than 1e-6 are refused before normalize
    // would divide by almost nothing.
    if (glm::dot(direction, direction) < 1e-12f) {
        log::error("raycast with no direction");
        return std::nullopt;
    }
    // The negated form also turns away NaN, which a plain max_distance <= 0 would let through.
    if (!(max_distance > 0)) return std::nullopt;
    const vec3 end = origin + glm::normalize(direction) * max_distance;
    // A body outside the simulation has no Bullet object, so there is nothing to ignore and the
    // pointer stays null.
    const btCollisionObject* skip = ignore && ignore->record_ ? ignore->record_->bullet.get() : nullptr;
    SolidRay ray(to_bt(origin), to_bt(end), skip);
    simulation_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return std::nullopt;
    const auto* r = static_cast<const Record*>(ray.m_collisionObject->getUserPointer());
    RayHit hit;
    hit.point = to_vec3(ray.m_hitPointWorld);
    hit.normal = glm::normalize(to_vec3(ray.m_hitNormalWorld));
    // The ray is exactly max_distance long, so the hit fraction scales straight to a distance:
    // 0.25 of 20 is 5.
    hit.distance = ray.m_closestHitFraction * max_distance;
    hit.collider = r->collider;
    hit.object = r->object;
    return hit;
}

}  // namespace ka
