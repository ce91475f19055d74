// Ray casts: triggers and the caster's own body are passed through, scale stretches what is hit.
#include <gmock/gmock.h>

#include "physics_fixture.hpp"

namespace ka::test {
namespace {

struct Ray {
    const char* name;
    vec3 origin;
    bool ignore_racer;
    const char* hits;  // nullptr: nothing
    float distance;
    friend void PrintTo(const Ray& r, std::ostream* os) { *os << r.name; }
};

class RayCasts : public PhysicsFixture, public testing::WithParamInterface<Ray> {
protected:
    void SetUp() override {
        // Ground top at y 0, a trigger volume from 0.5 to 1.5 above it, a racer standing on top of the
        // volume's height at y 2, and a box stretched to 2 m tall beside them.
        Object* made[] = {&box("Ground", {0, -0.5f, 0}, {20, 1, 20}), &box("Volume", {0, 1, 0}, {4, 1, 4}, true),
                          &racer("Racer", {0, 2, 0}), &box("Pillar", {5, 0, 0}, {1, 1, 1})};
        made[2]->get<Body>()->set_use_gravity(false);
        made[3]->transform.set_local_scale({1, 4, 1});
        for (Object* o : made) live(*o);
        step();
    }
};

TEST_P(RayCasts, FindTheClosestSolidBelow) {
    const Ray& ray = GetParam();
    const Body* ignore = ray.ignore_racer ? world.find("Racer")->get<Body>() : nullptr;
    const auto hit = physics.raycast(ray.origin, {0, -1, 0}, 10, ignore);
    if (!ray.hits) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), ray.hits);
    EXPECT_EQ(hit->collider, hit->object->get<Collider>());
    EXPECT_NEAR(hit->distance, ray.distance, 1e-3);
    EXPECT_NEAR(hit->point.y, ray.origin.y - ray.distance, 1e-3);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, RayCasts,
    testing::Values(
        // the ground probe: from just above the racer's feet, past its own capsule and the trigger volume
        Ray{"ground_probe", {0, 2.15f, 0}, true, "Ground", 2.15f},
        Ray{"from_above_meets_the_racer", {0, 5, 0}, false, "Racer", 1.8f},
        Ray{"from_above_ignoring_the_racer", {0, 5, 0}, true, "Ground", 5},
        // a unit box scaled four times in y stands 2 m above the ground
        Ray{"scaled_pillar", {5, 5, 0}, false, "Pillar", 3},
        Ray{"beyond_the_reach", {0, 12, 0}, true, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ka::test
