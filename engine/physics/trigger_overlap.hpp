// Inside the physics bridge only: a narrowphase for a capsule and a box of which one is a trigger volume.
//
// A trigger only needs to know whether the two overlap, yet Bullet's general convex pair runs GJK, and
// EPA for every step a racer spends inside a volume. This computes the exact distance of the two shapes
// (a capsule's segment against the box inside its rounded margin) and keeps at most one point in the
// pair's manifold, so the touch events read it as they read any other pair.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace ka::physics_detail {

// The distance of a segment from a box centred on the origin with the given half extents, with the
// closest points; zero once the segment reaches inside.
float segment_box_distance(const btVector3& a, const btVector3& b, const btVector3& half, btVector3& on_segment,
                           btVector3& on_box);

// Takes the dispatcher's box-capsule pairs that involve a trigger; the others keep the algorithm the
// configuration gives them. Lives as long as the dispatcher uses it.
class TriggerOverlap {
public:
    TriggerOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    ~TriggerOverlap();
    TriggerOverlap(const TriggerOverlap&) = delete;
    TriggerOverlap& operator=(const TriggerOverlap&) = delete;

private:
    std::unique_ptr<btCollisionAlgorithmCreateFunc> box_capsule_, capsule_box_;
};

}  // namespace ka::physics_detail
