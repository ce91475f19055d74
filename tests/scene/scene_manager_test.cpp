// Scene loading by index and name, asynchronous loads held back, and objects kept across scenes.
#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace ka;
using namespace ka::test;

namespace {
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
