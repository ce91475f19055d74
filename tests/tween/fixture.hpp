// A headless world with the tween system and one live target object, stepped at a fixed frame time.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"

namespace ka::test {

struct TweenWorld : testing::Test {
    World world;
    TweenSystem& tweens = install_tweens(world);
    Object& box = world.create("box");

    void SetUp() override { world.bring_to_life(box); }
    // The world caps a frame at a third of a second, so longer spans are stepped in pieces.
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

inline void expect_vec_near(vec3 actual, vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace ka::test
