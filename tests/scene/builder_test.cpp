// Scene documents: fields, references, prefabs with overrides, wiring, copies, and the load errors.
#include <gmock/gmock.h>

#include "engine/scene/field_io.hpp"
#include "fixture.hpp"

using namespace ka;
using namespace ka::test;
using testing::HasSubstr;

using Builder = ContentFixture;

// A comes first and names B and B/C, which do not exist yet when A is read, so references can be
// settled only once the objects are there. The document also carries a comment, which the reader
// has to accept.
TEST_F(Builder, ReadsEveryKindOfFieldAndResolvesReferencesToLaterObjects) {
    write("prefabs/Coin.json", R"({ "name": "Coin" })");
    auto report = build(R"(
    // comments are allowed
    { "objects": [
      { "name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": [ { "type": "Gadget", "speed": 2.5, "count": 3, "label": "hi", "tint": "#FF000080",
                          "spots": [[0, 0, 1], [0, 0, 2]], "target": "B/C", "partner": "B",
                          "friends": ["B", null], "template": "Coin",
                          "on_press": { "target": "B", "call": "Select_Map", "arg": 4 } } ] },
      { "name": "B", "active": false, "components": [ { "type": "Gadget" } ],
        "children": [ { "name": "C" } ] }
    ] })");
    ASSERT_TRUE(report.ok()) << testing::PrintToString(report.errors);
    Object* a = world.find("A");
    auto* g = a->get<Gadget>();
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_FLOAT_EQ(a->transform.position().z, 3);
    // The angle passes through a rotation and back, so it is compared with a tolerance.
    EXPECT_NEAR(a->transform.euler().y, 90, 1e-3);
    EXPECT_FLOAT_EQ(a->transform.local_scale().x, 2);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->count, 3);
    EXPECT_EQ(g->label, "hi");
    // The last two digits of the colour are its alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(g->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(g->spots.size(), 2u);
    EXPECT_EQ(g->target, world.find("B/C"));
    EXPECT_EQ(g->partner, world.find("B")->get<Gadget>());
    // A null in a list keeps its place as an empty entry and is not dropped.
    EXPECT_THAT(g->friends, testing::ElementsAre(world.find("B"), nullptr));
    // The field is called "template" in documents and fills the member prefab, which refers to a
    // prefab by name and not to an object of the scene.
    EXPECT_EQ(g->prefab.name, "Coin");
    EXPECT_FALSE(world.find("B")->active_self());
    // the wiring calls the operation with its argument, even on an inactive target's component
    ASSERT_TRUE(invoke_operation(*g->on_press.target, g->on_press.call, OpArg{g->on_press.arg}));
    EXPECT_THAT(world.find("B")->get<Gadget>()->selected, testing::ElementsAre(4));
}

// One faulty scene: name becomes the suffix of the test's name, so it must be unique and made of
// letters, digits or underscores; objects goes inside the scene's list; error is a fragment the
// report must contain.
struct BadDocument {
    const char* name;
    const char* objects;
    const char* error;
};

class BuilderErrors : public ContentFixture, public testing::WithParamInterface<BadDocument> {};

TEST_P(BuilderErrors, NameTheDocumentAndThePlace) {
    const auto& c = GetParam();
    auto report = build(std::string(R"({ "objects": [ )") + c.objects + " ] }");
    ASSERT_FALSE(report.ok());
    std::string all;
    // The errors are joined because the expected text need not be in the first one.
    for (const auto& e : report.errors) all += e + "\n";
    // The path lets an author find the file at fault, so it must appear beside the fault itself.
    EXPECT_THAT(all, HasSubstr("scenes/test.json"));
    EXPECT_THAT(all, HasSubstr(c.error));
}

// Each document is built around a single mistake, so its message can be told from the others. In
// WrongComponent, for example, B does exist and just lacks a Gadget, which must read differently
// from a missing object.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderErrors,
    testing::Values(
        BadDocument{"UnknownField", R"({ "name": "A", "components": [ { "type": "Gadget", "sped": 1 } ] })",
                    "A: Gadget.sped: unknown field"},
        BadDocument{"UnknownType", R"({ "name": "A", "components": [ { "type": "Gizmo" } ] })",
                    "unknown component type \"Gizmo\""},
        BadDocument{"MissingReference", R"({ "name": "A", "components": [ { "type": "Gadget", "target": "Nope" } ] })",
                    "A: Gadget.target: no object at \"Nope\""},
        BadDocument{"WrongComponent", R"({ "name": "A", "components": [ { "type": "Gadget", "partner": "B" } ] },
                                       { "name": "B" })",
                    "has no component"},
        BadDocument{"UnknownOperation", R"({ "name": "A", "components": [ { "type": "Gadget",
                                           "on_press": { "target": "A", "call": "Fly" } } ] })",
                    "has no operation Fly"},
        BadDocument{"WrongKind", R"({ "name": "A", "components": [ { "type": "Gadget", "count": "three" } ] })",
                    "expected an integer"},
        BadDocument{"MissingPrefab", R"({ "prefab": "Ghost" })", "no prefab"},
        BadDocument{"UnknownObjectKey", R"({ "name": "A", "colour": 3 })", "unknown object key \"colour\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Builder, PrefabInstancesOverrideTheRootAndResolveInnerReferencesInsideTheCopy) {
    // "Head" is a path inside the prefab, and each instance must find its own Head there although
    // two exist in the scene.
    write("prefabs/Bot.json", R"({ "name": "Bot", "tag": "Human",
        "components": [ { "type": "Gadget", "speed": 4, "target": "Head" } ],
        "children": [ { "name": "Head" } ] })");
    // Bot1 lists a Gadget again to change one field. It is merged into the prefab's Gadget: count
    // becomes 7 and speed keeps the prefab's 4.
    auto report = build(R"({ "objects": [
        { "prefab": "Bot", "name": "Bot1", "position": [5, 0, 0], "components": [ { "type": "Gadget", "count": 7 } ] },
        { "prefab": "Bot", "name": "Bot2" } ] })");
    ASSERT_TRUE(report.ok()) << testing::PrintToString(report.errors);
    auto* g1 = world.find("Bot1")->get<Gadget>();
    auto* g2 = world.find("Bot2")->get<Gadget>();
    EXPECT_EQ(world.find("Bot1")->tag(), "Human");
    EXPECT_FLOAT_EQ(g1->speed, 4);
    EXPECT_EQ(g1->count, 7);
    // The override stays with Bot1; neither the prefab nor the next instance picks it up.
    EXPECT_EQ(g2->count, 0);
    EXPECT_EQ(g1->target, world.find("Bot1/Head"));
    EXPECT_EQ(g2->target, world.find("Bot2/Head"));
    EXPECT_EQ(world.find("Bot1")->components().size(), 1u);  // the override did not add a second Gadget
}

TEST_F(Builder, CopiesPointInsideThemselvesAndKeepOutsideReferences) {
    // The target is written as a path from the scene's root, so looking that path up again for a
    // copy would lead back to the original's Part.
    auto report = build(R"({ "objects": [
        { "name": "Outside" },
        { "name": "Template", "components": [ { "type": "Gadget", "speed": 9, "target": "Template/Part",
                                                "friends": ["Outside"] } ],
          "children": [ { "name": "Part" } ] } ] })");
    ASSERT_TRUE(report.ok()) << testing::PrintToString(report.errors);
    // The quaternion has its w part first, so this is no rotation.
    Object* copy = builder->clone(*world.find("Template"), vec3(1, 2, 3), quat(1, 0, 0, 0));
    auto* g = copy->get<Gadget>();
    EXPECT_FLOAT_EQ(g->speed, 9);
    // A reference into the copied tree moves to the matching object of the copy, while the one to
    // Outside stays as it was.
    EXPECT_EQ(g->target, copy->find("Part"));
    EXPECT_THAT(g->friends, testing::ElementsAre(world.find("Outside")));
    EXPECT_FLOAT_EQ(copy->transform.position().y, 2);
}

TEST_F(Builder, APrefabContainingItselfIsAnErrorNotAHang) {
    // One child per level, so this grows in depth without end but hardly in number; Fan below
    // grows in number as well.
    write("prefabs/Loop.json", R"({ "name": "Loop", "children": [ { "prefab": "Loop" } ] })");
    auto report = build(R"({ "objects": [ { "prefab": "Loop" } ] })");
    EXPECT_FALSE(report.ok());

    // Four copies of itself at every level would be 4^16 objects: the load stops at its cap.
    write("prefabs/Fan.json", R"({ "name": "Fan", "children": [ { "prefab": "Fan" }, { "prefab": "Fan" },
                                                                { "prefab": "Fan" }, { "prefab": "Fan" } ] })");
    report = build(R"({ "objects": [ { "prefab": "Fan" } ] })");
    EXPECT_FALSE(report.ok());
    // Nine full levels of Fan already come to 87381 objects and a tenth would pass 349000, so the
    // bound shows that the load gave up early.
    EXPECT_LE(report.objects_built, 100001u);
}

TEST_F(Builder, ChildrenNestedWithoutEndAreAnErrorNotAStackOverflow) {
    const int levels = 100000;
    std::string text = R"({ "objects": [ )";
    // The first loop opens the levels and the second closes them, so the text is well formed and
    // the nesting is its one fault.
    for (int i = 0; i < levels; ++i) text += R"({ "name": "n", "children": [ )";
    for (int i = 0; i < levels; ++i) text += "] } ";
    text += "] }";
    auto report = build(text);
    EXPECT_FALSE(report.ok());
    // The message must name the nesting, so that a plain syntax error would not pass for the
    // limit.
    EXPECT_NE(report.errors.front().find("nested more than"), std::string::npos);
}

namespace {
// A script that cannot run without its target.
class Needy : public ka::Component {
public:
    std::string type_name() const override { return "Needy"; }
    void bind(ka::Binding& b) override {
        // Unlike the plain fields of Gadget, which may be left out, this one makes the build fail
        // when it is empty.
        b.required_field("target", target);
    }
    void on_create() override { created = true; }
    ka::Object* target = nullptr;
    // Static, because a failed build leaves no Needy to ask whether on_create() ran.
    static inline bool created = false;
};
}  // namespace

TEST_F(Builder, ASceneLeavingARequiredReferenceEmptyFailsWholeAndNothingComesToLife) {
    registry.add<Needy>("Needy");
    // The flag outlives a test run within the same process, so it is cleared before the build.
    Needy::created = false;
    // Other has no fault of its own, yet it must not be built either: one missing required
    // reference rejects the whole scene.
    auto report = build(R"({ "objects": [ { "name": "Other" }, { "name": "Script", "components": [ { "type": "Needy" } ] } ] })");
    EXPECT_FALSE(report.ok());
    ASSERT_FALSE(report.errors.empty());
    EXPECT_NE(report.errors.front().find("Script: Needy.target: a required reference is not set"), std::string::npos);
    EXPECT_TRUE(report.roots.empty());
    EXPECT_FALSE(Needy::created);

    // The same scene with the reference filled in. It shows that the empty target was the cause,
    // and that the builder and world can still load a scene after a failed one.
    write("scenes/fixed.json", R"({ "objects": [ { "name": "Other" },
                                      { "name": "Script", "components": [ { "type": "Needy", "target": "Other" } ] } ] })");
    report = builder->build_scene(*content->document("scenes/fixed.json"), "scenes/fixed.json");
    EXPECT_TRUE(report.ok()) << testing::PrintToString(report.errors);
    EXPECT_TRUE(Needy::created);
}
