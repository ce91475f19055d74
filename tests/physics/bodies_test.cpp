// Bodies: riding moving platforms, run-time switches, teleports, and bad shapes handled safely.
#include <gmock/gmock.h>

#include "engine/core/log.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "physics_fixture.hpp"

namespace ka::test {
namespace {

class Bodies : public PhysicsFixture {};

float yaw_degrees(const Object& o) { return o.transform.euler().y; }

TEST_F(Bodies, AParentedBodyRidesAKinematicPlatformAndIsLeftAloneOnceDetached) {
    // A frictionless platform: whatever carries the racer, it is not the contact.
    Object& platform = box("Platform", {0, -0.25f, 0}, {6, 0.5f, 6});
    platform.add<Body>().set_kinematic(true);
    Object& rider = racer("Rider", {1, 0, 0});
    rider.get<Body>()->set_friction(0);
    live(platform);
    live(rider);
    step(10);
    auto slide = [&](vec3 per_step, float yaw_per_step, int steps) {
        for (int i = 0; i < steps; ++i) {
            platform.transform.translate(per_step);
            platform.transform.rotate({0, yaw_per_step, 0});
            step();
        }
    };

    // not parented, the racer stays put while the deck slides 0.5 m under it
    slide({0.01f, 0, 0}, 0, 50);
    EXPECT_NEAR(rider.transform.position().x, 1, 0.02);

    // parented, it moves the full metre with the platform
    rider.set_parent(&platform);
    slide({0.02f, 0, 0}, 0, 50);
    EXPECT_NEAR(rider.transform.position().x, 2, 0.03);
    EXPECT_NEAR(rider.transform.position().z, 0, 0.03);

    // a quarter turn to the right about the platform's centre at x 1.5 carries it from +x to -z and turns it
    slide({0, 0, 0}, 1.8f, 50);
    EXPECT_NEAR(rider.transform.position().x, 1.5f, 0.05);
    EXPECT_NEAR(rider.transform.position().z, -0.5f, 0.05);
    EXPECT_NEAR(yaw_degrees(rider), 90, 1);
    EXPECT_NEAR(rider.transform.position().y, 0, 0.03);

    // detached, it stays where it is while the platform slides on and turns back
    rider.set_parent(nullptr);
    const vec3 left_at = rider.transform.position();
    slide({0.01f, 0, 0}, -1.8f, 50);
    EXPECT_NEAR(glm::distance(rider.transform.position(), left_at), 0, 0.03);
    EXPECT_NEAR(yaw_degrees(rider), 90, 1);
}

TEST_F(Bodies, AKinematicPlatformPushesTheBodyInItsWay) {
    Object& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& pusher = box("Pusher", {-2, 0.5f, 0}, {1, 1, 3});
    pusher.add<Body>().set_kinematic(true);
    Object& crate_object = crate("Crate", {0, 0.25f, 0});
    for (Object* o : {&ground, &pusher, &crate_object}) live(*o);
    step(5);
    // the pusher moves 3 m along x in 1 s by its transform alone
    for (int i = 0; i < 50; ++i) {
        pusher.transform.translate({0.06f, 0, 0});
        step();
    }
    EXPECT_GT(crate_object.transform.position().x, 1.6f);
}

TEST_F(Bodies, AKinematicTileWithoutGravityFallsOnceBothAreSwitched) {
    // the lobby's ground slots: held in place until their racer is eliminated
    Object& tile = box("Tile", {0, 0, 0}, {2, 0.2f, 2});
    Body& tile_body = tile.add<Body>();
    tile_body.set_kinematic(true);
    tile_body.set_use_gravity(false);
    Object& rider = racer("Rider", {0, 0.1f, 0});
    live(tile);
    live(rider);
    step(50);
    EXPECT_NEAR(tile.transform.position().y, 0, 1e-5);
    EXPECT_NEAR(rider.transform.position().y, 0.1f, 0.02);

    tile_body.set_use_gravity(true);
    tile_body.set_kinematic(false);
    // half a second later the tile has dropped more than a metre and taken the racer down with it
    step(25);
    EXPECT_LT(tile.transform.position().y, -1);
    EXPECT_LT(rider.transform.position().y, -0.9f);
    EXPECT_LT(tile_body.velocity().y, -4);
}

TEST_F(Bodies, TeleportsMoveThroughWallsAndKeepTheVelocity) {
    Object& wall = box("Wall", {2, 0, 0}, {0.5f, 4, 4});
    Object& ball = world.create("Ball");
    Body& body = ball.add<Body>();
    body.set_use_gravity(false);
    ball.add<SphereCollider>().set_radius(0.25f);
    probe(ball, "ball");
    live(wall);
    live(ball);
    body.set_velocity({5, 0, 0});

    body.move_to({4, 0, 0});
    step();
    EXPECT_NEAR(ball.transform.position().x, 4.1f, 1e-3);
    EXPECT_NEAR(body.velocity().x, 5, 1e-3);
    // a script moving the transform teleports the body too
    ball.transform.set_position({-4, 1, 0});
    step();
    EXPECT_NEAR(ball.transform.position().x, -3.9f, 1e-3);
    EXPECT_NEAR(ball.transform.position().y, 1, 1e-3);
    EXPECT_THAT(journal, testing::IsEmpty());
}

TEST_F(Bodies, AFrozenCapsuleStaysUprightWhileSlidingAndSpun) {
    Object& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& rider = racer("Rider", {0, 0, 0});
    live(ground);
    live(rider);
    step(5);
    rider.get<Body>()->add_impulse({0, 0, 3});
    rider.get<Body>()->set_angular_velocity({4, 0, 4});
    step(50);
    EXPECT_NEAR(glm::dot(rider.transform.up(), kUp), 1, 1e-3);
}

TEST_F(Bodies, ABadShapeIsLoggedAndCollidesWithNothing) {
    LogCapture log;
    Object& floor = world.create("Floor");
    floor.add<MeshCollider>().set_mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    Object& crate_object = crate("Crate", {0.2f, 0.5f, 0.2f});
    live(floor);
    live(crate_object);
    step(30);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("Floor: MeshCollider has no usable triangles"));
    EXPECT_LT(crate_object.transform.position().y, -0.5f);
}

TEST_F(Bodies, ASecondColliderOnABodysObjectIsReportedAndIgnored) {
    LogCapture log;
    Object& crate_object = crate("Crate", {0, 0, 0});
    crate_object.add<SphereCollider>();
    live(crate_object);
    EXPECT_EQ(crate_object.get<Body>()->collider(), crate_object.get<BoxCollider>());
    EXPECT_FALSE(crate_object.get<SphereCollider>()->in_simulation());
    EXPECT_TRUE(log.contains("Crate: SphereCollider is ignored"));
}

}  // namespace
}  // namespace ka::test
