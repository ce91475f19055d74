// One physics step of a full race through our bridge, beside the same course stepped with bare Bullet.
//
// The course: 300 static floor tiles over 20 m x 200 m, 30 kinematic bars sweeping across it, and 32
// racers (capsules) running forward. The ratio benchmark steps both worlds in turn and reports how much
// the bridge costs over Bullet alone.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

constexpr float kDt = ka::Time::kFixedStep;
constexpr int kColumns = 15, kRows = 20;  // 300 tiles
// Each tile is about 1.33 m wide and 10 m long.
constexpr float kTileWidth = 20.f / kColumns, kTileLength = 200.f / kRows;
constexpr int kBars = 30;
constexpr int kRacers = 32;
constexpr float kRunSpeed = 3.5f;

// Centre of a tile. Column 0, row 0 lies at x = -9.33, z = 5; with a thickness of 0.5 the centre
// at -0.25 puts the walking surface at y = 0.
ka::vec3 tile_position(int column, int row) {
    return {-10 + kTileWidth * (static_cast<float>(column) + 0.5f), -0.25f, kTileLength * (static_cast<float>(row) + 0.5f)};
}
// Bars swing 6 m to either side, each one radian ahead of the bar before it, at z = 6 to 180. They
// span heights 0.55 to 1.05, so they strike the 1.2 m tall racers.
ka::vec3 bar_position(int i, double time) {
    return {static_cast<float>(6 * std::sin(time * 1.5 + i)), 0.8f, 6.f + 6.f * static_cast<float>(i)};
}
// Four rows of eight, given as the point at the feet. Racer 9 starts at x = -5.5, z = 2.5; the
// integer division i / 8 picks the row.
ka::vec3 racer_start(int i) { return {-7.5f + static_cast<float>(i % 8) * 2.f, 0.f, 1.f + static_cast<float>(i / 8) * 1.5f}; }
// Racers that reach the far end start again, as a full field would keep running.
bool finished(float z) { return z > 190.f; }

// The course built from engine objects. The pointers to bars and bodies refer to objects created
// in world_ and are used on each step, so those objects must stay in it for the life of the
// course.
class BridgeCourse {
public:
    BridgeCourse() {
        ka::install_physics(world_);
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                ka::Object& tile = world_.create("Tile");
                tile.transform.set_position(tile_position(c, r));
                tile.add<ka::BoxCollider>().set_size({kTileWidth, 0.5f, kTileLength});
                world_.bring_to_life(tile);
            }
        for (int i = 0; i < kBars; ++i) {
            ka::Object& bar = world_.create("Bar");
            bar.transform.set_position(bar_position(i, 0));
            bar.add<ka::Body>().set_kinematic(true);
            bar.add<ka::BoxCollider>().set_size({4, 0.5f, 0.5f});
            world_.bring_to_life(bar);
            bars_.push_back(&bar);
        }
        for (int i = 0; i < kRacers; ++i) {
            ka::Object& racer = world_.create("Racer");
            racer.transform.set_position(racer_start(i));
            auto& body = racer.add<ka::Body>();
            // Leaves only turning about the vertical axis, which the bare course matches with its
            // angular factor.
            body.set_freeze_rotation(true, false, true);
            auto& capsule = racer.add<ka::CapsuleCollider>();
            capsule.set_dimensions(0.3f, 1.2f);
            // Raises the capsule by half its height, so the object's position is at the feet.
            capsule.set_center({0, 0.6f, 0});
            world_.bring_to_life(racer);
            racers_.push_back(&body);
        }
    }
    void step() {
        ++steps_;
        // Bar positions depend only on the step count, so both courses have their bars in the same
        // places after the same number of steps.
        for (int i = 0; i < kBars; ++i) bars_[i]->transform.set_position(bar_position(i, steps_ * kDt));
        for (int i = 0; i < kRacers; ++i) {
            ka::Body& body = *racers_[i];
            if (finished(body.transform().position().z)) body.move_to(racer_start(i));
            // The vertical speed is kept so that gravity and floor contact still act; the forward
            // speed is set again on each step, whatever a bar did to it.
            body.set_velocity({0, body.velocity().y, kRunSpeed});
        }
        world_.step(kDt);
    }

private:
    ka::World world_;
    std::vector<ka::Object*> bars_;
    std::vector<ka::Body*> racers_;
    long steps_ = 0;
};

// The same course built the way a plain Bullet program would build it.
class BareCourse {
public:
    BareCourse() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes for active objects only, which spares the sleeping
        // floor tiles.
        world_.setForceUpdateAllAabbs(false);
        // Bullet boxes take half extents, so 0.25 here is the 0.5 m thickness of the bridge's
        // tiles.
        tile_shape_ = std::make_unique<btBoxShape>(btVector3(kTileWidth / 2, 0.25f, kTileLength / 2));
        bar_shape_ = std::make_unique<btBoxShape>(btVector3(2, 0.25f, 0.25f));
        // Bullet's capsule height leaves out the round ends: 0.6 plus two radii of 0.3 gives the
        // same 1.2 m.
        racer_shape_ = std::make_unique<btCapsuleShape>(0.3f, 0.6f);
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                auto tile = std::make_unique<btCollisionObject>();
                tile->setCollisionShape(tile_shape_.get());
                tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(tile_position(c, r))));
                // The mask leaves out the static group, so neighbouring tiles form no collision
                // pairs with each other.
                world_.addCollisionObject(tile.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                tile->setActivationState(ISLAND_SLEEPING);
                statics_.push_back(std::move(tile));
            }
        for (int i = 0; i < kBars; ++i) {
            auto& bar = add_body(0, bar_shape_.get(), bar_position(i, 0));
            bar.setCollisionFlags(bar.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet does not read the motion state of a sleeping kinematic body, so a bar must
            // stay awake to follow its path.
            bar.setActivationState(DISABLE_DEACTIVATION);
            bars_.push_back(&bar);
        }
        for (int i = 0; i < kRacers; ++i) {
            btVector3 inertia;
            racer_shape_->calculateLocalInertia(1, inertia);
            // A Bullet body's origin is the middle of its capsule, hence the 0.6 added to the
            // point at the feet.
            auto& racer = add_body(1, racer_shape_.get(), racer_start(i) + ka::vec3(0, 0.6f, 0), inertia);
            racer.setAngularFactor(btVector3(0, 1, 0));
            racers_.push_back(&racer);
        }
    }
    // The world holds plain pointers, and the bodies and tiles are declared after it, so they are
    // destroyed first. They have to be taken out of the world before that.
    ~BareCourse() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& s : statics_) world_.removeCollisionObject(s.get());
    }
    void step() {
        ++steps_;
        // Kinematic bodies are moved through their motion state, which Bullet reads during the
        // step.
        for (int i = 0; i < kBars; ++i)
            bars_[i]->getMotionState()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), to_bt(bar_position(i, steps_ * kDt))));
        for (int i = 0; i < kRacers; ++i) {
            btRigidBody& racer = *racers_[i];
            if (finished(racer.getWorldTransform().getOrigin().z())) {
                const btTransform start(btQuaternion::getIdentity(), to_bt(racer_start(i) + ka::vec3(0, 0.6f, 0)));
                // The body and its motion state are both moved, so that they agree on the new
                // place.
                racer.setWorldTransform(start);
                racer.getMotionState()->setWorldTransform(start);
            }
            racer.setLinearVelocity(btVector3(0, racer.getLinearVelocity().y(), kRunSpeed));
            // Setting a velocity does not wake a body in Bullet, so this is done explicitly.
            racer.activate(true);
        }
        // With 0 substeps Bullet advances by exactly kDt in one step, without its own time
        // accumulator.
        world_.stepSimulation(kDt, 0);
    }

private:
    static btVector3 to_bt(ka::vec3 v) { return {v.x, v.y, v.z}; }
    // Motion state and body are held by unique_ptr, so the pointers Bullet keeps and the returned
    // reference stay valid while the vectors grow. The shape is borrowed and must outlive the
    // body.
    btRigidBody& add_body(float mass, btCollisionShape* shape, ka::vec3 at, btVector3 inertia = {0, 0, 0}) {
        states_.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), to_bt(at))));
        bodies_.push_back(std::make_unique<btRigidBody>(mass, states_.back().get(), shape, inertia));
        world_.addRigidBody(bodies_.back().get());
        return *bodies_.back();
    }

    // Declaration order matters: the world is built from the four members above it and must be
    // destroyed before them.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::unique_ptr<btCollisionShape> tile_shape_, bar_shape_, racer_shape_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> bars_, racers_;
    long steps_ = 0;
};

// Both courses run a second first, so the racers are down on the floor and running.
template <class Course>
std::unique_ptr<Course> settled() {
    auto course = std::make_unique<Course>();
    for (int i = 0; i < 50; ++i) course->step();
    return course;
}

}  // namespace

static void PhysicsStepThroughBridge(benchmark::State& state) {
    auto course = settled<BridgeCourse>();
    for (auto _ : state) course->step();
}
BENCHMARK(PhysicsStepThroughBridge)->Unit(benchmark::kMicrosecond);

static void PhysicsStepBareBullet(benchmark::State& state) {
    auto course = settled<BareCourse>();
    for (auto _ : state) course->step();
}
BENCHMARK(PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

// Steps both in turn, so they share the machine's state; "bridge_over_bare" is the cost ratio.
static void PhysicsStepBridgeOverBare(benchmark::State& state) {
    auto bridge = settled<BridgeCourse>();
    auto bare = settled<BareCourse>();
    using Clock = std::chrono::steady_clock;
    Clock::duration bridge_time{}, bare_time{};
    for (auto _ : state) {
        // The reading t1 ends the bridge's time and starts the bare course's, so no gap between
        // the two is left uncounted.
        const auto t0 = Clock::now();
        bridge->step();
        const auto t1 = Clock::now();
        bare->step();
        bridge_time += t1 - t0;
        bare_time += Clock::now() - t1;
    }
    // A ratio of total times, not a mean of ratios per step; 1.5 means the bridge takes half as
    // long again. Converting to double keeps the fraction, which dividing the integer durations
    // would drop.
    state.counters["bridge_over_bare"] =
        std::chrono::duration<double>(bridge_time).count() / std::chrono::duration<double>(bare_time).count();
}
BENCHMARK(PhysicsStepBridgeOverBare)->Unit(benchmark::kMicrosecond);
