// The whole headless race frame beside the same race stepped by bare Bullet and DetourCrowd: the ratio
// says what our engine and the game cost over the libraries they drive (goal: at most 1.5x).
//
// A battle round opens on the map and runs to the start gate. Then every collision object of its physics
// world (same shapes, poses, masses, flags and filters) is copied into a plain Bullet world, and every
// navigation agent into a DetourCrowd on the same baked mesh, heading for the agent's destination. The
// two then run frame by frame in turn: the game frame, then the bare frame, which moves the kinematic
// bodies where the game's step put them, hands the crowd any destination the bots changed, updates the
// crowd and steps Bullet in the same fixed steps, with the crowd's velocities on the racers' bodies.
// Maps 2 to 10: on the survival map the floor's tiles drop out under the racers as the game goes, which
// a copy taken at the gate does not follow.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/runtime.hpp"
#include "race_run.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/simulation.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;
// At 60 frames a second this is one minute of racing.
constexpr int kFrames = 3600;
using Clock = std::chrono::steady_clock;


// The game rebuilds a collider's shape when its size or scale changes, so the copy gets shapes of its own.
class ShapeCopies {
public:
    // The returned shape belongs to this class and lives as long as it does. A kind of shape not
    // listed gives null, and the caller then leaves the object out of the bare world.
    btCollisionShape* copy(const btCollisionShape& from) {
        std::unique_ptr<btCollisionShape> shape;
        switch (from.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const auto& box = static_cast<const btBoxShape&>(from);
                // Bullet's box constructor expects half extents with the margin included, so the
                // inner ones would make the copy too small.
                shape = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(from);
                // Bullet measures a capsule's height between the centres of its caps. One 2 m tall
                // with a radius of 0.5 has a half height of 0.5, so the constructor is given 1.
                shape = std::make_unique<btCapsuleShape>(capsule.getRadius(), 2 * capsule.getHalfHeight());
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE:
                shape = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(from).getRadius());
                break;
            case CONVEX_HULL_SHAPE_PROXYTYPE: {
                const auto& hull = static_cast<const btConvexHullShape&>(from);
                // The points are read unscaled and the scale is set afterwards; scaled points
                // would have it applied twice. The constructor's default stride is one btVector3,
                // which lets it walk the array from the first x.
                shape = std::make_unique<btConvexHullShape>(&hull.getUnscaledPoints()->x(), hull.getNumPoints());
                shape->setLocalScaling(hull.getLocalScaling());
                break;
            }
            case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE: {
                const auto& scaled = static_cast<const btScaledBvhTriangleMeshShape&>(from);
                auto& mesh = meshes_.emplace_back(std::make_unique<btTriangleMesh>(true, false));
                TriangleCopy into(*mesh);
                const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
                // The child shape hands over its triangles without the wrapper's scale, which goes
                // onto the new wrapper below. The mesh has to be full before the tree is made,
                // since the tree is built in its constructor.
                scaled.getChildShape()->processAllTriangles(&into, -everywhere, everywhere);
                trees_.push_back(std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true));
                shape = std::make_unique<btScaledBvhTriangleMeshShape>(trees_.back().get(), scaled.getLocalScaling());
                break;
            }
            case EMPTY_SHAPE_PROXYTYPE: shape = std::make_unique<btEmptyShape>(); break;
            default: return nullptr;
        }
        // Set last, on whichever shape was made. A box keeps its outer size here, because Bullet
        // takes the change of margin out of the inner extents.
        shape->setMargin(from.getMargin());
        shapes_.push_back(std::move(shape));
        return shapes_.back().get();
    }

private:
    struct TriangleCopy final : btTriangleCallback {
        explicit TriangleCopy(btTriangleMesh& mesh) : mesh(mesh) {}
        void processTriangle(btVector3* t, int, int) override { mesh.addTriangle(t[0], t[1], t[2]); }
        btTriangleMesh& mesh;
    };
    // Each list points into the one before it: scaled shapes use the trees, the trees use the
    // meshes. Members are destroyed in reverse order, so users go first. The unique_ptrs keep the
    // addresses steady as the vectors grow.
    std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
    std::vector<std::unique_ptr<btBvhTriangleMeshShape>> trees_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
};

// dtAllocCrowd takes its memory from Detour's own allocator, so the crowd must go back through
// dtFreeCrowd and not through delete.
struct FreeCrowd {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The race as a plain Bullet and Detour program would hold it.
class BareRace {
public:
    // Copies the game's state as it stands at this moment, but keeps pointers to its kinematic
    // objects and agents, so the game has to outlive this object.
    BareRace(ka::physics_detail::Simulation& game, ka::nav_detail::Mesh& mesh,
             const std::vector<ka::NavAgent*>& agents) {
        world_.setGravity(game.world.getGravity());
        world_.getSolverInfo() = game.world.getSolverInfo();
        world_.setForceUpdateAllAabbs(false);
        std::unordered_map<const ka::Object*, btRigidBody*> bodies;
        for (const auto& record : game.records) {
            if (!record->in_world) continue;
            btRigidBody* copy = copy_object(*record->bullet);
            // Plain collision objects come back as null although they were added, so the map holds
            // rigid bodies alone, keyed by game object for the agents to find theirs.
            if (copy) bodies[record->object] = copy;
            if (copy && copy->isKinematicObject()) kinematic_.push_back({record->bullet.get(), copy});
        }
        crowd_.reset(dtAllocCrowd());
        // A survival round has no walkers; the crowd still wants room for one.
        crowd_->init(std::max(1, static_cast<int>(agents.size())), mesh.params.agent_radius, mesh.navmesh.get());
        for (ka::NavAgent* agent : agents) {
            auto body = bodies.find(&agent->object());
            // An agent that is switched off, or whose object has no copied body, gets no walker.
            if (body == bodies.end() || !agent->active_and_enabled()) continue;
            dtCrowdAgentParams params{};
            params.radius = mesh.params.agent_radius;
            params.height = mesh.params.agent_height;
            params.maxSpeed = agent->speed();
            params.maxAcceleration = 40;
            // Both ranges grow with the agent: a radius of 0.5 m gives 6 m for neighbours and 15 m
            // for shortening the path.
            params.collisionQueryRange = params.radius * 12;
            params.pathOptimizationRange = params.radius * 30;
            params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
            const ka::vec3 feet = agent->position();
            const int index = crowd_->addAgent(&feet.x, &params);
            if (index < 0) continue;
            // Detour places an agent by its feet, Bullet by the body's centre. With the centre at
            // 1.5 and the feet at 0.5 the lift is 1, which step() takes off again.
            const float lift = body->second->getWorldTransform().getOrigin().y() - feet.y;
            // No real destination equals infinity, so the first frame asks for a path for each
            // walker.
            walkers_.push_back({agent, body->second, index, lift, ka::vec3(std::numeric_limits<float>::infinity())});
        }
    }
    // The bodies and motion states are declared after the world and so are destroyed before it,
    // while the world's destructor still visits whatever it holds. Emptying it first avoids that;
    // going from the back keeps each index valid as the array shrinks.
    ~BareRace() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    // One 60 Hz frame after the game's: its fixed steps, as many as the game's clock ran.
    void frame() {
        // Bullet fetches a kinematic body's pose from its motion state at each step and works out
        // its velocity from the move, so the pose goes there and not straight onto the body.
        for (const auto& [from, to] : kinematic_) to->getMotionState()->setWorldTransform(from->getWorldTransform());
        for (Walker& w : walkers_) {
            const ka::vec3 destination = w.agent->destination();
            // Looking up a polygon and planning again for an unchanged destination would add work
            // to every bare frame.
            if (destination == w.destination) continue;
            w.destination = destination;
            dtPolyRef poly = 0;
            float nearest[3];
            const float reach[3] = {2, 4, 2};
            // Searches 2 m to each side and 4 m up and down. With no polygon there the walker
            // keeps its old target, and the lookup is not repeated until the destination changes.
            crowd_->getNavMeshQuery()->findNearestPoly(&destination.x, reach, crowd_->getFilter(0), &poly, nearest);
            if (poly) crowd_->requestMoveTarget(w.index, poly, nearest);
        }
        // Time left over carries into the next frame. With a fixed step of 0.02 s, for instance,
        // the first frame's 0.0167 runs no step; the second brings it to 0.0333, which runs one
        // and leaves 0.0133.
        due_ += kFrame;
        while (due_ >= ka::Time::kFixedStep) {
            due_ -= ka::Time::kFixedStep;
            step(ka::Time::kFixedStep);
        }
    }

    // Totals over all the steps so far. Moving kinematic bodies and asking for paths falls outside
    // both, though the benchmark's bare time includes it.
    Clock::duration crowd_time{}, bullet_time{};

private:
    struct Walker {
        ka::NavAgent* agent;
        btRigidBody* body;
        int index;
        float lift;  // from the feet to the body's centre
        ka::vec3 destination;
    };

    // Bullet has the say over where a racer is, the crowd over how it wants to move. Positions
    // therefore go to the crowd first, its velocities go to the bodies, and Bullet steps last.
    void step(float dt) {
        for (const Walker& w : walkers_) {
            dtCrowdAgent* a = crowd_->getEditableAgent(w.index);
            const btVector3& at = w.body->getWorldTransform().getOrigin();
            // Overwrites the place the crowd moved the agent to in the last step, which knows
            // nothing of collisions or falls.
            a->npos[0] = at.x();
            a->npos[1] = at.y() - w.lift;
            a->npos[2] = at.z();
        }
        const auto t0 = Clock::now();
        crowd_->update(dt, nullptr);
        for (const Walker& w : walkers_) {
            const dtCrowdAgent* a = crowd_->getAgent(w.index);
            // The vertical speed stays the body's own, so gravity goes on working. Setting a
            // velocity does not wake a sleeping body, hence the activate call.
            w.body->setLinearVelocity(btVector3(a->vel[0], w.body->getLinearVelocity().y(), a->vel[2]));
            w.body->activate();
        }
        const auto t1 = Clock::now();
        // With zero substeps Bullet advances by exactly dt in one step, and does not split or save
        // up time by its own clock.
        world_.stepSimulation(dt, 0);
        crowd_time += t1 - t0;
        bullet_time += Clock::now() - t1;
    }

    // Adds the copy to the bare world and returns it if it is a rigid body. Null means either a
    // shape that has no copy or a plain collision object, which is added all the same.
    btRigidBody* copy_object(const btCollisionObject& from) {
        btCollisionShape* shape = shapes_.copy(*from.getCollisionShape());
        if (!shape) return nullptr;
        // Bullet keeps the filter group and mask on the broadphase proxy; an object without one
        // gets Bullet's defaults.
        const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
        const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
        const btRigidBody* body = btRigidBody::upcast(&from);
        if (!body) {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setWorldTransform(from.getWorldTransform());
            copy->setCollisionFlags(from.getCollisionFlags());
            copy->setFriction(from.getFriction());
            copy->setRestitution(from.getRestitution());
            world_.addCollisionObject(copy.get(), group, mask);
            copy->setActivationState(from.getActivationState());
            objects_.push_back(std::move(copy));
            return nullptr;
        }
        const btScalar inverse_mass = body->getInvMass();
        // Bullet stores the inverse: 0.0125 gives back 80 kg, and zero, which marks a body that
        // forces cannot move, stays zero instead of dividing. The inertia below is treated the
        // same way for each axis, where zero means no turning about it.
        const btScalar mass = inverse_mass > 0 ? 1 / inverse_mass : 0;
        const btVector3 inverse_inertia = body->getInvInertiaDiagLocal();
        auto inverse = [](btScalar v) { return v > 0 ? 1 / v : btScalar(0); };
        const btVector3 inertia(inverse(inverse_inertia.x()), inverse(inverse_inertia.y()), inverse(inverse_inertia.z()));
        // The body takes its starting pose from this motion state, so no transform is set on it
        // separately.
        states_.push_back(std::make_unique<btDefaultMotionState>(from.getWorldTransform()));
        btRigidBody::btRigidBodyConstructionInfo info(mass, states_.back().get(),
                                                      shape, inertia);
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        info.m_friction = from.getFriction();
        info.m_restitution = from.getRestitution();
        auto copy = std::make_unique<btRigidBody>(info);
        // The constructor marks a body of zero mass as static; the game's flags replace that, so
        // kinematic bodies are known as such when the world takes them in and when the constructor
        // above lists them.
        copy->setCollisionFlags(from.getCollisionFlags());
        copy->setFlags(body->getFlags());
        copy->setAngularFactor(body->getAngularFactor());
        copy->setLinearFactor(body->getLinearFactor());
        copy->setLinearVelocity(body->getLinearVelocity());
        copy->setAngularVelocity(body->getAngularVelocity());
        copy->setCcdMotionThreshold(from.getCcdMotionThreshold());
        copy->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
        world_.addRigidBody(copy.get(), group, mask);
        // Adding a body to the world gives it the world's gravity, so the body's own has to be set
        // afterwards.
        copy->setGravity(body->getGravity());
        // Forced, because the ordinary setter leaves a body alone once its deactivation or
        // simulation is disabled, and after the adding, which puts static bodies to sleep.
        copy->forceActivationState(from.getActivationState());
        btRigidBody* raw = copy.get();
        objects_.push_back(std::move(copy));
        return raw;
    }

    // The order matters: the world is built from pointers to the four parts above it, and the
    // shapes, declared first, outlast the bodies that use them.
    ShapeCopies shapes_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::pair<const btCollisionObject*, btRigidBody*>> kinematic_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    std::vector<Walker> walkers_;
    float due_ = 0;
};

void BM_GameFrameOverBareLibraries(benchmark::State& state) {
    auto game = knockabout::bench::open_battle_round(static_cast<int>(state.range(0)), 7);
    if (!game) {
        state.SkipWithError("the map does not open");
        return;
    }
    // These 450 frames are run before the copy is made and before the timing starts.
    game->run_seconds(7.5, kFrame);
    auto* physics = game->world().service<ka::PhysicsWorld>();
    auto* nav = game->world().service<ka::NavigationWorld>();
    if (!physics || !nav || !nav->mesh()) {
        state.SkipWithError("the map has no physics or navigation");
        return;
    }
    auto bare = std::make_unique<BareRace>(physics->simulation(), *nav->mesh(), game->world().find_components<ka::NavAgent>());
    Clock::duration game_time{}, bare_time{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The game has to step first, since the bare frame reads the poses and destinations it
        // leaves behind.
        game->step(kFrame);
        const auto t1 = Clock::now();
        bare->frame();
        game_time += t1 - t0;
        bare_time += Clock::now() - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const double game_ms = std::chrono::duration<double, std::milli>(game_time).count() / frames;
    const double bare_ms = std::chrono::duration<double, std::milli>(bare_time).count() / frames;
    state.counters["game_ms"] = game_ms;
    state.counters["bare_ms"] = bare_ms;
    // A game frame of 0.9 ms over a bare one of 0.6 ms gives 1.5. Both are means over the same
    // frames, so slow stretches of the race weigh on both sides.
    state.counters["game_over_bare"] = game_ms / bare_ms;
    state.counters["bullet_ms"] = std::chrono::duration<double, std::milli>(bare->bullet_time).count() / frames;
    state.counters["crowd_ms"] = std::chrono::duration<double, std::milli>(bare->crowd_time).count() / frames;
    // Goes before the game, whose bodies and agents it points to.
    bare.reset();
    game->quit();
}
// The fixed count has each map measured over the same length of race, instead of letting the
// library choose how many frames to run.
BENCHMARK(BM_GameFrameOverBareLibraries)->DenseRange(2, 10)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
