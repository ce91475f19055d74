// Trigger volumes against capsules: the exact distance of a segment from a box, and a racer's entry to
// and exit from a thin volume in the steps its capsule reaches and leaves it.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/trigger_overlap.hpp"
#include "physics_fixture.hpp"

namespace ka::test {
namespace {

struct SegmentCase {
    const char* what;
    btVector3 a, b;
    float distance;
};

void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.what; }

class SegmentFromBox : public testing::TestWithParam<SegmentCase> {};

// A box 2 x 1 x 4 about the origin.
TEST_P(SegmentFromBox, IsTheExactLeastDistanceWithItsClosestPoints) {
    const SegmentCase& c = GetParam();
    const btVector3 half(1, 0.5f, 2);
    btVector3 on_segment, on_box;
    const float d = physics_detail::segment_box_distance(c.a, c.b, half, on_segment, on_box);
    EXPECT_NEAR(d, c.distance, 1e-5f);
    EXPECT_NEAR(on_segment.distance(on_box), c.distance, 1e-5f);
    // the segment's point lies on the segment, the box's inside the box
    EXPECT_NEAR(on_segment.distance(c.a) + on_segment.distance(c.b), c.a.distance(c.b), 1e-4f);
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(on_box[axis]), half[axis] + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentFromBox,
    testing::Values(SegmentCase{"through the box", {-3, 0, 0}, {3, 0, 0}, 0},
                    SegmentCase{"wholly inside", {0, -0.1f, 0}, {0, 0.1f, 0}, 0},
                    SegmentCase{"upright beside a face", {0, -2, 2.5f}, {0, 2, 2.5f}, 0.5f},
                    SegmentCase{"an end nearest, above the top", {0, 1.5f, 0}, {0, 4, 0}, 1},
                    SegmentCase{"across a corner edge", {0, 0.5f, 5}, {4, 0.5f, 1}, 1.4142136f},
                    SegmentCase{"a point off a corner", {2, 1.5f, 3}, {2, 1.5f, 3}, 1.7320508f}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::erase(name, ',');
        return name;
    });

class TriggerOverlap : public PhysicsFixture {};

// Bullet's general convex pair kept a deep point of a thin volume in the pair after the racer had run
// through it, so the exit came steps late.
TEST_F(TriggerOverlap, ARacerRunningThroughAThinVolumeExitsInTheStepItsCapsuleLeavesIt) {
    // a slab 1.6 m deep along z across the racer's waist; the racer starts 2 m before it
    Object& slab = box("Slab", {0, 2.2f, 0}, {10, 0.6f, 1.6f}, /*trigger=*/true);
    Object& runner = racer("Runner", {0, 1.6f, -2});
    runner.get<Body>()->set_use_gravity(false);
    probe(runner, "runner");
    live(slab);
    live(runner);
    constexpr float kSpeed = 3.5f;
    int enter = -1, exit = -1;
    for (int n = 1; n <= 100 && exit < 0; ++n) {
        runner.get<Body>()->set_velocity({0, 0, kSpeed});
        for (const auto& e : step_events()) {
            if (e == "runner.trigger_enter(Slab)") enter = n;
            if (e == "runner.trigger_exit(Slab)") exit = n;
        }
    }
    // step n sees the pose before it moves, 0.07 (n - 1) on from the start: the capsule (radius 0.3)
    // reaches the slab's near face at z -0.8 after 0.9 m and is past its far face at z 0.8 after 3.1 m
    const float per_step = kSpeed * Time::kFixedStep;
    auto first_step_past = [&](float metres) { return static_cast<int>(std::floor(metres / per_step)) + 2; };
    EXPECT_EQ(enter, first_step_past(2 - 0.8f - 0.3f));
    EXPECT_EQ(exit, first_step_past(2 + 0.8f + 0.3f));
}

}  // namespace
}  // namespace ka::test
