// Transforms in the game's frame: x right, y up, z forward; yaw right, pitch down.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

using namespace ka;

namespace {
void expect_near(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerConventions) {
    expect_near(euler_degrees({0, 90, 0}) * kForward, kRight);          // positive yaw turns right
    expect_near(euler_degrees({25, 0, 0}) * kForward, {0, -0.42262f, 0.90631f});  // pitch 25 looks down
    expect_near(euler_degrees({350, 0, 0}) * kForward, {0, 0.17365f, 0.98481f});  // 350 looks up
    // angles read back in [0, 360)
    expect_near(to_euler_degrees(euler_degrees({-10, -90, 30})), {350, 270, 30});
    expect_near(to_euler_degrees(euler_degrees({20, 200, 5})), {20, 200, 5}, 1e-3f);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    World world;
    Object& o = world.create("o");
    o.transform.set_position({1, 0, 1});
    o.transform.look_at({1, 0, 11});
    expect_near(o.transform.forward(), kForward);
    o.transform.look_at({-9, 0, 1});
    expect_near(o.transform.forward(), -kRight);
    expect_near(o.transform.up(), kUp);
}

TEST(Transform, ChildWorldPoseFollowsParent) {
    World world;
    Object& p = world.create("p");
    Object& c = world.create("c", &p);
    p.transform.set_position({0, 0, 5});
    p.transform.set_euler({0, 90, 0});
    p.transform.set_local_scale(vec3(2));
    c.transform.set_local_position({0, 0, 1});
    expect_near(c.transform.position(), {2, 0, 5});
    c.transform.set_position({0, 0, 5});
    expect_near(c.transform.local_position(), {0, 0, 0});
    const auto v = c.transform.version();
    p.transform.set_position({1, 1, 1});
    EXPECT_NE(c.transform.version(), v);  // a parent's move changes the child's version
}
