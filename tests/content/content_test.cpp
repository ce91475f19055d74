// Every scene in the manifest and every prefab builds with no error and no unresolved reference.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"

using namespace knockabout;

namespace {
std::unique_ptr<Runtime> make_game() {
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    return std::make_unique<Runtime>(std::move(config));
}
}  // namespace

TEST(Content, EveryBuildIndexAndTheLobbyLoad) {
    auto game = make_game();
    // Taken by reference from the game's own scene list, so a scene added to the manifest is
    // covered without touching the test.
    const auto& scenes = game->scenes().scenes();
    for (int index = 0; index <= 11; ++index) EXPECT_TRUE(game->scenes().entry(index)) << "build index " << index;
    EXPECT_TRUE(game->scenes().entry("Floating"));
    for (const auto& s : scenes) {
        // A fresh capture for each scene ties the error count to that scene. The report and the
        // log are both checked, since either may hold an error that the other lacks.
        ka::LogCapture log;
        const auto report = game->scenes().load_now(s);
        EXPECT_TRUE(report.ok()) << s.file << ":\n" << testing::PrintToString(report.errors);
        EXPECT_EQ(log.errors(), 0) << s.file;
    }
}

TEST(Content, EveryPrefabBuilds) {
    auto game = make_game();
    game->open("1");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KNOCKABOUT_CONTENT_DIR) / "prefabs")) {
        if (entry.path().extension() != ".json") continue;
        ka::LogCapture log;
        // The file's stem serves as the prefab's name: AI_0.json is instantiated as "AI_0". The
        // test destroys none of the instances, so later prefabs are built beside earlier ones.
        ka::Object* o = game->builder().instantiate(ka::PrefabRef{entry.path().stem().string()});
        EXPECT_NE(o, nullptr) << entry.path();
        EXPECT_EQ(log.errors(), 0) << entry.path();
    }
}
