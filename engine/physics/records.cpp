// Which Bullet objects exist for an object's Body and colliders, and the settings they carry.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/bullet_shapes.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace ka {

using physics_detail::Motion;
using physics_detail::Record;
using physics_detail::to_bt;
using physics_detail::to_vec3;

namespace {

// Keeps a Bullet collision object for each live body and each static collider, and rebuilds it as
// components change. refresh compares an object's components with their records, destroys those
// that no longer fit, then creates the missing ones; velocity crosses such a rebuild in the body's
// pending fields. configure_and_add expects a record that is outside the Bullet world, so
// reconfigure and reshape take it out first. simulation_->records owns the records, while the
// body, the collider and Bullet's user pointer hold raw pointers back.
constexpr float kStaticFriction = 0.6f;
constexpr float kStaticBounciness = 0;

struct Filter {
    int group;
    int mask;
};

// The pairs each kind may form; see the Group comment in simulation.hpp.
Filter filter_of(const Record& r) {
    using namespace physics_detail;
    const bool trigger = r.collider && r.collider->is_trigger();
    // A mask of 0 accepts no group, and a pair needs both sides to accept, so a body without a
    // collider moves but touches nothing.
    if (!r.collider) return {kDynamic, 0};
    switch (r.motion) {
        case Motion::Dynamic:
            return {kDynamic, kAllGroups};
        case Motion::Kinematic:
            return trigger ? Filter{kKinematicTrigger, kAllGroups}
                           : Filter{kKinematicSolid, kDynamic | kStaticTrigger | kKinematicTrigger};
        case Motion::Static:
            break;
    }
    return trigger ? Filter{kStaticTrigger, kDynamic | kKinematicSolid | kKinematicTrigger}
                   : Filter{kStaticSolid, kDynamic | kKinematicTrigger};
}

bool live(const Component& c) {
    return c.enabled() && c.object().active_in_hierarchy() && !c.object().destroy_pending();
}

}  // namespace

// Creation and destruction both check record_ first, so a repeated call with nothing changed does
// nothing. With a Body, a box and then a sphere, disabling the box rebuilds the body's record
// around the sphere and keeps its velocity; disabling the Body instead gives each enabled collider
// a static record of its own.
void PhysicsWorld::refresh(Object& o) {
    const bool active = o.active_in_hierarchy() && !o.destroy_pending();
    Body* body = o.get<Body>();
    Body* live_body = body && live(*body) ? body : nullptr;
    const std::vector<Collider*> colliders = o.get_all<Collider>();
    Collider* host = nullptr;
    if (live_body)
        for (Collider* c : colliders)
            if (c->enabled()) {
                host = c;
                break;
            }

    // First what no longer matches goes, so a collider never belongs to two Bullet objects.
    if (body && body->record_ && (!live_body || body->record_->collider != host)) destroy_record(*body->record_);
    for (Collider* c : colliders) {
        const bool wants_static = !live_body && active && c->enabled();
        // A record with a body was judged just above; this drops static ones, also when a Body has
        // just gone live.
        if (c->record_ && !c->record_->body && !wants_static) destroy_record(*c->record_);
    }

    if (live_body && !live_body->record_) create_record(o, live_body, host);
    for (Collider* c : colliders) {
        if (!active || !c->enabled()) continue;
        if (!live_body && !c->record_) create_record(o, nullptr, c);
        if (live_body && c != host && !c->extra_collider_reported_) {
            c->extra_collider_reported_ = true;
            log::error(o.path() + ": " + c->type_name() + " is ignored: a Body takes the first collider on its object only");
        }
    }
}

void PhysicsWorld::create_record(Object& o, Body* body, Collider* collider) {
    auto owned = std::make_unique<Record>();
    Record& r = *owned;
    r.object = &o;
    r.body = body;
    r.collider = collider;
    r.scale = o.transform.lossy_scale();
    physics_detail::build_shape(r, /*fresh_mesh=*/true);
    const btTransform pose = physics_detail::bullet_pose(r, o.transform.position(), o.transform.rotation());
    if (body) {
        r.motion_state = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(0, r.motion_state.get(), r.shape.get());
        r.bullet = std::make_unique<btRigidBody>(info);
        body->record_ = &r;
    } else {
        r.bullet = std::make_unique<btCollisionObject>();
        r.bullet->setCollisionShape(r.shape.get());
        r.bullet->setWorldTransform(pose);
    }
    r.bullet->setUserPointer(&r);
    if (collider) collider->record_ = &r;
    simulation_->records.push_back(std::move(owned));
    configure_and_add(r);
    wake_bodies_around(r);
    note_transform(r);
    // Waits for configure_and_add, which decides the motion and zeroes a kinematic body's
    // velocities.
    if (body && r.motion == Motion::Dynamic) {
        r.rigid()->setLinearVelocity(to_bt(body->pending_velocity_));
        r.rigid()->setAngularVelocity(to_bt(body->pending_angular_velocity_));
    }
    if (body) body->pending_velocity_ = body->pending_angular_velocity_ = vec3(0);
}

// The order matters: reading velocities and waking neighbours need the Bullet object and its
// shape, and Bullet must let go of the object before the erase frees it. The erase frees r itself,
// so neither this method nor its caller may use the record afterwards.
void PhysicsWorld::destroy_record(Record& r) {
    if (r.body) {
        // A body that stays in play (its shape changed) keeps moving; one that leaves starts again at rest.
        const bool stays = live(*r.body);
        r.body->pending_velocity_ = stays ? to_vec3(r.rigid()->getLinearVelocity()) : vec3(0);
        r.body->pending_angular_velocity_ = stays ? to_vec3(r.rigid()->getAngularVelocity()) : vec3(0);
        r.body->record_ = nullptr;
    }
    wake_bodies_around(r);
    if (r.collider) {
        simulation_->touches.forget(*r.collider);
        r.collider->record_ = nullptr;
    }
    remove_from_world(r);
    std::erase_if(simulation_->records, [&](const auto& owned) { return owned.get() == &r; });
}

void PhysicsWorld::remove_from_world(Record& r) {
    if (!r.in_world) return;
    if (btRigidBody* rb = r.rigid()) simulation_->world.removeRigidBody(rb);
    else simulation_->world.removeCollisionObject(r.bullet.get());
    r.in_world = false;
}

void PhysicsWorld::configure_and_add(Record& r) {
    const Collider* c = r.collider;
    const bool trigger = c && c->is_trigger();
    // Old kind bits go first, because reconfigure can turn a trigger solid or a kinematic body
    // dynamic on the same Bullet object.
    int flags = r.bullet->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;

    if (!r.body) {
        r.motion = Motion::Static;
        r.bullet->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        // A negative value means the collider sets none of its own; 0 is a real value, so friction
        // 0 stays 0 instead of becoming 0.6.
        r.bullet->setFriction(c->friction() >= 0 ? c->friction() : kStaticFriction);
        r.bullet->setRestitution(c->bounciness() >= 0 ? c->bounciness() : kStaticBounciness);
    } else {
        Body& b = *r.body;
        btRigidBody& rb = *r.rigid();
        r.motion = b.is_kinematic() ? Motion::Kinematic : Motion::Dynamic;
        if (r.motion == Motion::Kinematic) {
            // Mass props first: a zero mass marks the body static, which the flags then take back.
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(DISABLE_DEACTIVATION);
            // Bullet leaves a dynamic body's motion state a step ahead; a kinematic one starts from where it is.
            r.motion_state->setWorldTransform(rb.getWorldTransform());
        } else {
            float mass = b.mass();
            // Bullet treats a zero mass as static, so such a body would hang in place instead of
            // moving.
            if (mass <= 0) {
                log::error(r.object->path() + ": a dynamic Body needs a positive mass, not " + std::to_string(mass) +
                           "; using 1");
                mass = 1;
            }
            btVector3 inertia(0, 0, 0);
            r.shape->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
            rb.setCollisionFlags(flags);
            // Forced, because setActivationState would not leave the DISABLE_DEACTIVATION state
            // that a formerly kinematic body carries.
            rb.forceActivationState(ACTIVE_TAG);
            rb.activate(true);
            // Fast small bodies (bombs, jumping racers) sweep instead of tunnelling through thin tiles.
            btVector3 centre;
            btScalar radius = 0;
            // Without a collider the radius stays 0, which switches the sweep off. A bounding
            // radius of 0.5 gives a threshold of 0.25, so the body sweeps a sphere of radius 0.2
            // once it moves more than 0.25 in a step, which is 12.5 per second at 0.02 s.
            if (r.collider) r.shape->getBoundingSphere(centre, radius);
            rb.setCcdMotionThreshold(radius * 0.5f);
            rb.setCcdSweptSphereRadius(radius * 0.4f);
        }
        rb.updateInertiaTensor();
        const bool falls = r.motion == Motion::Dynamic && b.use_gravity();
        // Without the flag, addRigidBody would put the world's gravity on a body that should
        // float. setGravity turns the acceleration into a force using the mass, so it has to come
        // after setMassProps.
        rb.setFlags(falls ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(falls ? to_bt(gravity_) : btVector3(0, 0, 0));
        rb.setDamping(std::clamp(b.linear_damping(), 0.f, 1.f), std::clamp(b.angular_damping(), 0.f, 1.f));
        rb.setAngularFactor(btVector3(b.freeze_rotation_x() ? 0 : 1, b.freeze_rotation_y() ? 0 : 1,
                                      b.freeze_rotation_z() ? 0 : 1));
        rb.setFriction(c && c->friction() >= 0 ? c->friction() : b.friction());
        rb.setRestitution(c && c->bounciness() >= 0 ? c->bounciness() : b.bounciness());
    }

    const Filter f = filter_of(r);
    // An emptied world starts afresh: the broadphase's ids and stages and the solver's seed would otherwise
    // carry over from the last scene, and the same scene would play out differently after another one.
    if (simulation_->world.getNumCollisionObjects() == 0) {
        simulation_->broadphase.resetPool(&simulation_->dispatcher);
        simulation_->solver.reset();
    }
    if (btRigidBody* rb = r.rigid()) {
        simulation_->world.addRigidBody(rb, f.group, f.mask);
    } else {
        simulation_->world.addCollisionObject(r.bullet.get(), f.group, f.mask);
        // Bullet skips sleeping objects when it refreshes bounds each step, as the simulation
        // turns forced updates off; code that moves a static collider has to refresh them itself.
        r.bullet->setActivationState(ISLAND_SLEEPING);
    }
    r.in_world = true;
}

// For changed settings at the same pose and scale. Group and mask are given when an object is
// added, so a new kind needs the removal and re-adding; mesh data is kept.
void PhysicsWorld::reconfigure(Record& r) {
    remove_from_world(r);
    physics_detail::build_shape(r, /*fresh_mesh=*/false);
    r.bullet->setCollisionShape(r.shape.get());
    configure_and_add(r);
    wake_bodies_around(r);
}

// Wakes twice because old and new bounds can differ: if a box shrinks from 4 wide to 1, a body
// resting 1.5 from its centre lies only within the old ones.
void PhysicsWorld::reshape(Record& r) {
    wake_bodies_around(r);
    remove_from_world(r);
    r.scale = r.object->transform.lossy_scale();
    physics_detail::build_shape(r, /*fresh_mesh=*/true);
    r.bullet->setCollisionShape(r.shape.get());
    place_from_transform(r, /*sweep=*/false);
    configure_and_add(r);
    wake_bodies_around(r);
}

namespace {
struct WakeDynamicBodies final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};
}  // namespace

// The bounds come from the shape and current pose, not from the broadphase, so both must be set. A
// dynamic body still in the world wakes itself as well.
void PhysicsWorld::wake_bodies_around(const Record& r) {
    btVector3 low, high;
    r.shape->getAabb(r.bullet->getWorldTransform(), low, high);
    WakeDynamicBodies wake;
    simulation_->broadphase.aabbTest(low, high, wake);
}

}  // namespace ka
