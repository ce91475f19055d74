// Procedural meshes, how renderers group into instanced batches, culling, and the camera's frame.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/draw_gather.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "fixture.hpp"

namespace ka {
namespace {

// Checks the data renderers hand to the GPU: unit meshes and their reuse, how a world becomes a
// list of instanced batches, and where the camera puts things on screen. place_mesh splits a
// wanted size into a key and a scale, build_mesh turns the key into triangles, and DrawGatherer
// groups renderers into batches whose instances lie in one shared array. The gathering tests
// follow one order: fill a world, set the options for culling or detail, gather, then read batches
// and instances. The fixture runs the shape checks once for each listed mesh kind.
class MeshShapes : public testing::TestWithParam<MeshKind> {};

TEST_P(MeshShapes, AreUnitSizedWithOutwardFacesAndTextureCoordinates) {
    const MeshKind kind = GetParam();
    const MeshData m = build_mesh(place_mesh(kind, vec3{1}).key);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both of them.
    vec3 low{1e9f}, high{-1e9f};
    for (const MeshVertex& v : m.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.y, 1);
    }
    EXPECT_NEAR(high.x - low.x, 1, 1e-3f) << mesh_kind_name(kind);
    // Height is only limited from above, because a kind may be flatter than it is wide.
    EXPECT_LE(high.y - low.y, 1 + 1e-3f) << mesh_kind_name(kind);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area, so a collapsed triangle has no
        // direction to compare.
        if (glm::length(face) < 1e-7f) continue;  // the poles of round shapes
        // The winding order has to agree with the vertex normals. Their sum stands in for the
        // outward direction, which also works where smooth normals differ from corner to corner.
        EXPECT_GE(glm::dot(face, a.normal + b.normal + c.normal), 0) << mesh_kind_name(kind) << " triangle " << i / 3;
    }
    EXPECT_EQ(parse_mesh_kind(mesh_kind_name(kind)), kind);
}

INSTANTIATE_TEST_SUITE_P(All, MeshShapes,
                         testing::Values(MeshKind::Box, MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Sphere,
                                         MeshKind::HexPrism, MeshKind::Cone, MeshKind::Torus, MeshKind::Quad,
                                         MeshKind::Plane));

TEST(MeshPlacement, OnlyCapsulesAndToriNeedTheirOwnProportions) {
    // A box's size goes wholly into the scale, so two boxes of different proportions still share
    // one mesh.
    EXPECT_EQ(place_mesh(MeshKind::Box, {1, 2, 3}).key, place_mesh(MeshKind::Box, {7, 1, 1}).key);
    EXPECT_EQ(place_mesh(MeshKind::Box, {1, 2, 3}).scale, vec3(1, 2, 3));
    const auto tall = place_mesh(MeshKind::Capsule, {0.5f, 2, 0.5f});
    // Proportion is height over width in hundredths: 2 / 0.5 = 4, stored as 400. The scale stays
    // uniform at the width, since stretching a capsule would flatten or lengthen its round caps.
    EXPECT_EQ(tall.key.proportion, 400);
    EXPECT_EQ(tall.scale, vec3(0.5f, 0.5f, 0.5f));
    // 4.01 / 1 would be 401, yet the key is the same: nearly equal proportions are brought
    // together so that they can share a mesh.
    EXPECT_EQ(tall.key, place_mesh(MeshKind::Capsule, {1, 4.01f, 1}).key);  // same shape, bigger
    EXPECT_EQ(place_mesh(MeshKind::Capsule, {1, 0.2f, 1}).key.proportion, 100);  // never shorter than wide
    const MeshData capsule = build_mesh(tall.key);
    float top = 0;
    for (const auto& v : capsule.vertices) top = std::max(top, v.position.y);
    // The built capsule reaches 2 units above its centre; times the scale of 0.5 that is 1 m, and
    // doubled for the lower half it is the 2 m asked for.
    EXPECT_NEAR(top * tall.scale.y * 2, 2, 1e-3f);  // scaled, the capsule is as tall as asked
}

TEST(DrawGathering, RepeatedShapesShareOneBatchWhateverTheirColour) {
    test::RenderWorld w;
    for (int i = 0; i < 300; ++i) {
        Object& o = w.world.create("Box" + std::to_string(i));
        o.transform.set_local_position({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        auto& r = o.add<MeshRenderer>();
        // Three heights (0.5, 1.5 and 2.5) and five colours are mixed, so a batch split by either
        // one would show up in the count below.
        r.set_mesh(MeshKind::Box, {1, 0.5f + static_cast<float>(i % 3), 1});
        r.material().set_color({static_cast<float>(i % 5) / 4.f, 0.5f, 0.2f, 1});
    }
    Object& flag = w.world.create("Flag");
    flag.add<MeshRenderer>().set_mesh(MeshKind::Quad, {1, 0.75f, 1});
    flag.get<MeshRenderer>()->material().set_texture(w.resources.texture("flag/fr"));
    Object& hidden = w.world.create("Hidden");
    hidden.add<MeshRenderer>();
    // An inactive object must add nothing; were it gathered, there would be 302 instances instead
    // of 301.
    hidden.set_active(false);

    MeshDrawList list;
    DrawGatherer().gather_world(w.world, {}, list);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.instances.size(), 301u);
    EXPECT_EQ(list.batches[0].mesh.kind, MeshKind::Box);
    EXPECT_EQ(list.batches[0].count, 300u);
    EXPECT_TRUE(list.batches[1].double_sided);
    EXPECT_NE(list.batches[1].texture, nullptr);
}

TEST(DrawGathering, CullsWhatTheCameraCannotSeeAndTurnsBillboardsToIt) {
    test::RenderWorld w;
    Object& cam = w.world.create("Cam");
    cam.set_tag("MainCamera");
    auto& camera = cam.add<Camera>();
    cam.transform.set_euler({0, 90, 0});  // looking along +x
    // In order: straight ahead, behind, off to the side, and ahead but 1 m off the axis. Only the
    // first and last are in view.
    const vec3 spots[] = {{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {10, 0, 1}};
    for (const vec3& p : spots) {
        Object& o = w.world.create("Thing");
        o.transform.set_position(p);
        auto& r = o.add<MeshRenderer>();
        r.set_mesh(MeshKind::Quad, vec3{1});
        r.billboard = true;
    }
    GatherOptions options;
    // The view matrix applies first and the projection second, so the volume is cut in world
    // space, where the objects' positions are.
    options.cull = CullVolume::from_view_projection(camera.projection(16.f / 9.f) * camera.view());
    options.camera_rotation = cam.transform.rotation();
    MeshDrawList list;
    DrawGatherer().gather_world(w.world, options, list);
    ASSERT_EQ(list.instances.size(), 2u);  // behind and beside the camera are left out
    for (const MeshInstance& m : list.instances) {
        // The third column is the model's z axis in world space, and normalising removes its
        // scale. Both quads must face exactly -x, so they copy the camera's rotation rather than
        // aim at its position: aimed, the one 1 m off the axis would give about 0.995 and fail.
        const vec3 front = -glm::normalize(vec3(m.model[2]));  // a quad shows its -z side
        EXPECT_NEAR(glm::dot(front, vec3(-1, 0, 0)), 1, 1e-4f);
    }
}

TEST(DrawGathering, RoundShapesLoseFacetsWithDistanceAndNearBatchesComeFirst) {
    test::RenderWorld w;
    // {distance, diameter}: at 600 px per metre a metre away, a 1 m ball covers 100 px of radius at
    // 3 m, 15 px at 20 m, 1.5 px at 200 m; the 1 cm speck at 300 m covers nothing worth drawing.
    const std::pair<float, float> balls[] = {{3, 1}, {20, 1}, {200, 1}, {300, 0.01f}};
    for (const auto& [distance, diameter] : balls) {
        Object& o = w.world.create("Ball");
        o.transform.set_position({0, 0, distance});
        o.add<MeshRenderer>().set_mesh(MeshKind::Sphere, vec3{diameter});
    }
    Object& crate = w.world.create("Crate");
    crate.transform.set_position({0, 0, 100});
    // A renderer left at its default mesh is a box. At 100 m it stands between two balls, which
    // shows that batches are ordered by distance and not by kind.
    crate.add<MeshRenderer>();
    GatherOptions options;
    options.detail = DetailView{vec3{0}, 600};
    MeshDrawList list;
    DrawGatherer().gather_world(w.world, options, list);
    // Five objects went in; the speck, at 0.005 * 600 / 300 = 0.01 px of radius, is dropped.
    ASSERT_EQ(list.instances.size(), 4u);
    // (detail level, or 9 for the crate, and distance) of each batch in draw order
    std::vector<std::pair<int, float>> seen;
    // Each batch here holds a single instance, so its first one gives the distance. The eye is at
    // the origin and everything lies on the z axis, so the translation's z is that distance.
    for (const MeshBatch& b : list.batches) seen.emplace_back(b.mesh.kind == MeshKind::Box ? 9 : b.mesh.detail,
                                                              list.instances[b.first].model[3].z);
    EXPECT_EQ(seen, (std::vector<std::pair<int, float>>{{0, 3.f}, {1, 20.f}, {9, 100.f}, {2, 200.f}}));
}

TEST(CameraFrame, RightIsRightAndUpIsUpOnScreen) {
    test::RenderWorld w;
    Object& o = w.world.create("Cam");
    auto& camera = o.add<Camera>();
    w.world.bring_to_life(o);
    const Screen screen{1000, 500};
    // x and y come back in pixels, with y growing upwards, and z is the depth in metres along the
    // view. A point on the axis lands at the middle, 500 by 250.
    const vec3 ahead = camera.world_to_screen({0, 0, 10}, screen);
    EXPECT_NEAR(ahead.x, 500, 0.01f);
    EXPECT_NEAR(ahead.y, 250, 0.01f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_GT(camera.world_to_screen({1, 0, 10}, screen).x, 500);
    EXPECT_GT(camera.world_to_screen({0, 1, 10}, screen).y, 250);
    // A point behind the camera gets a negative depth, which is how callers can tell it from one
    // in front.
    EXPECT_LT(camera.world_to_screen({0, 0, -10}, screen).z, 0);
    o.transform.set_euler({25, 0, 0});  // pitched down: what is ahead and level now sits high on screen
    EXPECT_GT(camera.world_to_screen({0, 0, 10}, screen).y, 250);

    Object& tagged = w.world.create("Main");
    tagged.set_tag("MainCamera");
    auto& main = tagged.add<Camera>();
    w.world.bring_to_life(tagged);
    // The first camera is still active, so it is the tag that decides between the two.
    EXPECT_EQ(Camera::main(w.world), &main);
    // A deeper camera shows over the tagged one, which goes back to showing once it is gone.
    Object& over = w.world.create("Over");
    auto& overlay = over.add<Camera>();
    overlay.depth = 1;
    w.world.bring_to_life(over);
    EXPECT_EQ(Camera::main(w.world), &overlay);
    over.set_active(false);
    EXPECT_EQ(Camera::main(w.world), &main);
    tagged.set_active(false);
    // With the other two switched off, an untagged camera is good enough to be the main one.
    EXPECT_EQ(Camera::main(w.world), &camera);
}

}  // namespace
}  // namespace ka
