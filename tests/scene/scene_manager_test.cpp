// Scene loading by index and name, asynchronous loads held back, objects kept across scenes, and what a
// scene change lets go of.
#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace ka;
using namespace ka::test;

namespace {
std::size_t objects_under(const Object& o) {
    std::size_t n = 1;
    for (const auto& c : o.children()) n += objects_under(*c);
    return n;
}
std::size_t objects_in(const World& world) {
    std::size_t n = 0;
    for (const auto& r : world.roots()) n += objects_under(*r);
    return n;
}

class Scenes : public ContentFixture {
protected:
    SceneManager* scenes = nullptr;
    void SetUp() override {
        ContentFixture::SetUp();
        write("scenes/manifest.json", R"({ "scenes": [
            { "index": 0, "name": "First", "file": "first.json" },
            { "index": 1, "name": "Second", "file": "second.json" } ] })");
        write("scenes/first.json", R"({ "objects": [ { "name": "Keeper" }, { "name": "One" } ] })");
        write("scenes/second.json", R"({ "objects": [ { "name": "Two" } ] })");
        scenes = &world.add_system(std::make_unique<SceneManager>(world, *builder));
        ASSERT_TRUE(scenes->load_manifest());
        scenes->load_now(*scenes->entry(0));
    }
};
}  // namespace

TEST_F(Scenes, AnAsyncLoadWaitsForPermissionAndKeepsPersistentObjects) {
    world.keep_across_scenes(*world.find("Keeper"));
    auto load = scenes->load_async("Second");
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load->progress(), 0);
    world.step(0.016f);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);  // loaded, held back
    for (int i = 0; i < 5; ++i) world.step(0.016f);
    EXPECT_EQ(scenes->active().name, "First");
    load->allow_scene_activation = true;
    world.step(0.016f);
    EXPECT_TRUE(load->is_done());
    EXPECT_EQ(scenes->active().index, 1);
    EXPECT_NE(world.find("Two"), nullptr);
    EXPECT_EQ(world.find("One"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);
}

TEST_F(Scenes, ALoadByIndexHappensAtTheEndOfTheFrameAndUnknownScenesAreRefused) {
    scenes->load(1);
    EXPECT_NE(world.find("One"), nullptr);
    world.step(0.016f);
    EXPECT_EQ(world.find("One"), nullptr);
    EXPECT_EQ(scenes->load_async(7), nullptr);
    EXPECT_EQ(scenes->load_async("Nowhere"), nullptr);
}

TEST_F(Scenes, GoingBackAndForthHoldsOnlyTheOpenScenesObjectsAndDocuments) {
    write("prefabs/Crate.json", R"({ "name": "Crate", "children": [ { "prefab": "Bolt" } ] })");
    write("prefabs/Bolt.json", R"({ "name": "Bolt" })");
    write("scenes/second.json", R"({ "objects": [ { "name": "Two" }, { "prefab": "Crate" }, { "prefab": "Crate" } ] })");
    world.keep_across_scenes(*world.find("Keeper"));
    for (int visit = 0; visit < 3; ++visit) {
        scenes->load_now(*scenes->entry(1));
        EXPECT_EQ(objects_in(world), 6u) << "visit " << visit;  // Keeper, Two and two crates with a bolt each
        EXPECT_EQ(content->documents_held(), 3u) << "visit " << visit;  // second.json, Crate and Bolt
        scenes->load_now(*scenes->entry(0));
        EXPECT_EQ(objects_in(world), 3u) << "visit " << visit;  // Keeper kept, One built again
        EXPECT_EQ(content->documents_held(), 1u) << "visit " << visit;
    }
    // A prefab copied after the change is read again, not lost.
    EXPECT_NE(builder->instantiate(PrefabRef{"Crate"}), nullptr);
}

TEST_F(Scenes, AChangeKeepsTheDocumentOfALoadStillWaitingToActivate) {
    auto load = scenes->load_async("Second");
    world.step(0.016f);
    scenes->load_now(*scenes->entry(0));
    // Overwriting the file shows whether the waiting load is built from what it read when it was asked for.
    write("scenes/second.json", R"({ "objects": [ { "name": "Changed" } ] })");
    load->allow_scene_activation = true;
    world.step(0.016f);
    EXPECT_NE(world.find("Two"), nullptr);
}
