// A temporary content folder with scenes and prefabs written by the test, and a test component.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/builder.hpp"
#include "engine/scene/scene_manager.hpp"

namespace ka::test {

// Gives scene tests a throwaway content folder on disk and a component with fields of many kinds
// to bind. SetUp makes the folder, registers Gadget, and puts Content over the folder and
// SceneBuilder over world, registry and content. A test then writes JSON files with write() or
// build(), and the builder turns them into objects in world.
class Gadget : public Component {
public:
    std::string type_name() const override { return "Gadget"; }
    void bind(Binding& b) override {
        b.field("speed", speed);
        b.field("count", count);
        b.field("label", label);
        b.field("tint", tint);
        b.field("spots", spots);
        b.field("target", target);
        b.field("partner", partner);
        b.field("friends", friends);
        // The key differs from the member's name because template is a reserved word in C++.
        b.field("template", prefab);
        b.field("on_press", on_press);
        // Calls are appended, so a test can check how often the operation ran, with what and in
        // which order.
        b.operation("Select_Map", [this](const OpArg& a) { selected.push_back(a.as_int()); });
    }
    float speed = 1;
    int count = 0;
    std::string label;
    Color tint;
    std::vector<vec3> spots;
    Object* target = nullptr;
    Gadget* partner = nullptr;
    std::vector<Object*> friends;
    PrefabRef prefab;
    Wiring on_press;
    std::vector<int> selected;
};

class ContentFixture : public testing::Test {
protected:
    std::filesystem::path root;
    World world;
    ComponentRegistry registry;
    std::unique_ptr<Content> content;
    // Declared last, so it is destroyed before the world, registry and content it was built from.
    std::unique_ptr<SceneBuilder> builder;

    void SetUp() override {
        char tmpl[] = "/tmp/knockabout-content-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so tmpl has to be a writable array.
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        registry.add<Gadget>("Gadget");
        content = std::make_unique<Content>(root);
        builder = std::make_unique<SceneBuilder>(world, registry, *content);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    LoadReport build(const std::string& text) {
        write("scenes/test.json", text);
        return builder->build_scene(*content->document("scenes/test.json"), "scenes/test.json");
    }
};

}  // namespace ka::test
