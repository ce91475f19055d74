// Capsule against box for trigger pairs: a golden-section search along the capsule's segment.
#include "engine/physics/trigger_overlap.hpp"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <utility>

namespace ka::physics_detail {

namespace {

// Box and capsule pairs with a trigger among them get a cheap distance test in place of Bullet's
// own algorithm. TriggerOverlap registers a creation function for both shape orders; it hands
// solid pairs on to the configuration's function and otherwise builds a TriggerOverlapAlgorithm.
// On each call that algorithm moves the capsule's segment into the box's frame, asks
// segment_box_distance for the gap, takes off the capsule's radius and the box's margin, and
// refills its manifold with one point or none.
btVector3 clamp_to_box(const btVector3& p, const btVector3& half) {
    return {btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
            btClamped(p.z(), -half.z(), half.z())};
}

// The squared distance from a box is convex along a line, so the search closes in on its least value;
// after this many steps the bracket is a few billionths of the segment.
constexpr int kSearchSteps = 40;
// This ratio g satisfies g * g = 1 - g, so when the bracket shrinks, one inner point falls where
// the other is needed and a single new evaluation per step is enough.
const btScalar kGolden = btScalar(0.6180339887498949);

bool is_trigger(const btCollisionObjectWrapper* w) { return !w->getCollisionObject()->hasContactResponse(); }

class TriggerOverlapAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                            const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(ci, a, b),
          manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}
    ~TriggerOverlapAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        // The same class serves both shape orders, so the order is found here. The casts below
        // hold because the creation function is registered for box and capsule pairs alone.
        const bool capsule_first = a->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* capsule_wrap = capsule_first ? a : b;
        const btCollisionObjectWrapper* box_wrap = capsule_first ? b : a;
        const auto* capsule = static_cast<const btCapsuleShape*>(capsule_wrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(box_wrap->getCollisionShape());

        const btTransform& box_pose = box_wrap->getWorldTransform();
        const btTransform& capsule_pose = capsule_wrap->getWorldTransform();
        btVector3 axis(0, 0, 0);
        // The half height covers the straight part without the round caps; the radius taken off
        // below accounts for those.
        axis[capsule->getUpAxis()] = capsule->getHalfHeight();
        // In the box's own frame the box is centred and aligned with the axes, as
        // segment_box_distance requires.
        const btTransform to_box = box_pose.inverseTimes(capsule_pose);
        btVector3 on_segment, on_box;
        const btScalar between = segment_box_distance(to_box(-axis), to_box(axis), box->getHalfExtentsWithoutMargin(),
                                                       on_segment, on_box);
        // The half extents used above leave out the margin, so it comes off here with the radius.
        // With radius 0.5 and margin 0.04, a gap of 0.3 gives -0.24, an overlap. Once the segment
        // reaches the inner box the result stays at -0.54, however deep it goes.
        const btScalar distance = between - capsule->getRadius() - box->getMargin();

        // Clearing comes before the early return, so a pair that has moved apart does not keep
        // last step's point.
        manifold_->clearManifold();
        result->setPersistentManifold(manifold_);
        // Points with a small positive distance are kept too, so a point in the manifold does not
        // prove an overlap; the sign of its distance does.
        if (distance >= manifold_->getContactBreakingThreshold()) return;
        // From the box towards the capsule; inside the box any way out will do, as no response follows.
        btVector3 normal = on_segment - on_box;
        normal = normal.length2() > SIMD_EPSILON ? normal.normalized() : btVector3(0, 1, 0);
        const btVector3 world_normal = box_pose.getBasis() * normal;
        // The closest point lies on the box without its margin; a step along the normal brings it
        // to the outer surface.
        const btVector3 on_box_surface = box_pose(on_box + normal * box->getMargin());
        if (capsule_first) {
            // Bullet takes the point on b's surface and the normal from b towards a; here b is the
            // box.
            result->addContactPoint(world_normal, on_box_surface, distance);
        } else {
            // The capsule is b: the normal points at a, from the capsule's surface.
            result->addContactPoint(-world_normal, on_box_surface + world_normal * distance, distance);
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 reports no impact before the end of the step.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

private:
    // Taken from the dispatcher in the constructor and given back in the destructor, so it lasts
    // as long as this algorithm.
    btPersistentManifold* manifold_;
};

// Trigger pairs get the overlap algorithm, solid pairs the one the configuration had for them.
struct TriggerOrDefault final : btCollisionAlgorithmCreateFunc {
    explicit TriggerOrDefault(btCollisionAlgorithmCreateFunc* solid) : solid(solid) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        // The choice is made when the algorithm is created, not on each step. One trigger of the
        // two is enough.
        if (!is_trigger(a) && !is_trigger(b)) return solid->CreateCollisionAlgorithm(ci, a, b);
        // Bullet destroys algorithms and returns their memory through the dispatcher, so the
        // memory has to come from there as well.
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(ci, a, b);
    }
    btCollisionAlgorithmCreateFunc* solid;
};

}  // namespace

float segment_box_distance(const btVector3& a, const btVector3& b, const btVector3& half, btVector3& on_segment,
                           btVector3& on_box) {
    const btVector3 along = b - a;
    auto squared = [&](btScalar t) {
        // Here t runs from 0 at a to 1 at b. Squared distances order the same way as distances, so
        // the one root is left for the end.
        const btVector3 p = a + along * t;
        return (p - clamp_to_box(p, half)).length2();
    };
    // A racer standing in a volume has an end inside it: no search is needed.
    for (const btVector3& end : {a, b})
        if (on_box = clamp_to_box(end, half); on_box == end) {
            on_segment = end;
            return 0;
        }
    btScalar low = 0, high = 1;
    btScalar left = high - kGolden * (high - low), right = low + kGolden * (high - low);
    btScalar at_left = squared(left), at_right = squared(right);
    for (int i = 0; i < kSearchSteps; ++i) {
        // The least value cannot lie beyond the worse inner point, so that part is cut off. From
        // 0..1 the inner points are about 0.382 and 0.618; if the left one is no worse, the
        // bracket becomes 0..0.618, 0.382 turns into the right point and only 0.236 is evaluated.
        if (at_left <= at_right) {
            high = right;
            right = left;
            at_right = at_left;
            left = high - kGolden * (high - low);
            at_left = squared(left);
        } else {
            low = left;
            left = right;
            at_left = at_right;
            right = low + kGolden * (high - low);
            at_right = squared(right);
        }
    }
    // The ends are candidates too: the least value may sit on one of them.
    btScalar best = (low + high) / 2, least = squared(best);
    for (const btScalar end : {btScalar(0), btScalar(1)})
        if (const btScalar s = squared(end); s < least) {
            least = s;
            best = end;
        }
    on_segment = a + along * best;
    on_box = clamp_to_box(on_segment, half);
    return btSqrt(least);
}

TriggerOverlap::TriggerOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration)
    : box_capsule_(std::make_unique<TriggerOrDefault>(
          configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE))),
      capsule_box_(std::make_unique<TriggerOrDefault>(
          configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE))) {
    // Bullet looks the function up by the types of the first and second shape, so each order needs
    // its own entry. The dispatcher gets plain pointers; the wrappers stay owned by this object.
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, box_capsule_.get());
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsule_box_.get());
}

TriggerOverlap::~TriggerOverlap() = default;

}  // namespace ka::physics_detail
