// Lifecycle ordering: create/enable before start, start before the first frame, deferred destroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "probe.hpp"

using ka::Object;
using ka::World;
using ka::test::Probe;
using testing::ElementsAre;

namespace {
constexpr float kFrame = 1.f / 60.f;
}

TEST(Lifecycle, SceneCreationRunsCreateAndEnableOfEveryActiveComponentBeforeAnyStart) {
    std::vector<std::string> j;  // outlives the world, whose teardown still writes to it
    World world;
    Object& a = world.create("a");
    a.add<Probe>(j, "a1");
    a.add<Probe>(j, "a2");
    Object& off = world.create("off", &a);
    // Switched off before its probe is added and before the tree is brought to life, so the
    // probe's hooks are held back from the start.
    off.set_active(false);
    off.add<Probe>(j, "off");
    Object& b = world.create("b");
    b.add<Probe>(j, "b");
    world.bring_to_life(a);
    world.bring_to_life(b);
    // Create and enable run as a pair for each component, in the order of adding, and one root is
    // finished before the next. The missing "off" entries show that the inactive child was passed
    // over.
    EXPECT_THAT(j, ElementsAre("a1.create", "a1.enable", "a2.create", "a2.enable", "b.create", "b.enable"));
    j.clear();
    world.step(kFrame);
    // All starts come before the first frame hook, so a frame hook may rely on what another
    // component's start has set up.
    EXPECT_THAT(j, ElementsAre("a1.start", "a2.start", "b.start", "a1.frame", "a2.frame", "b.frame"));

    // the inactive child is created only when it first becomes active
    j.clear();
    // Create and enable run inside this call, as no step separates it from the check below.
    off.set_active(true);
    EXPECT_THAT(j, ElementsAre("off.create", "off.enable"));
}

TEST(Lifecycle, DeactivatingAnAncestorDisablesDescendantsAndReactivationEnablesAgain) {
    std::vector<std::string> j;  // outlives the world, whose teardown still writes to it
    World world;
    Object& root = world.create("root");
    Object& child = world.create("child", &root);
    child.add<Probe>(j, "c");
    world.bring_to_life(root);
    world.step(kFrame);
    j.clear();
    root.set_active(false);
    EXPECT_FALSE(child.active_in_hierarchy());
    // A child keeps its own flag when an ancestor is switched off; that flag is what lets it come
    // back with the root.
    EXPECT_TRUE(child.active_self());
    // This step falls while the tree is inactive and must leave no "c.frame" between the disable
    // and enable entries.
    world.step(kFrame);
    root.set_active(true);
    world.step(kFrame);
    // on_start ran once already; it is not repeated
    EXPECT_THAT(j, ElementsAre("c.disable", "c.enable", "c.frame"));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndStopsHooksAtOnce) {
    std::vector<std::string> j;  // outlives the world, whose teardown still writes to it
    World world;
    Object& a = world.create("a");
    a.add<Probe>(j, "a");
    Object& child = world.create("kid", &a);
    child.add<Probe>(j, "kid");
    world.bring_to_life(a);
    world.step(kFrame);
    j.clear();
    // Destroying marks the object at once but leaves the journal empty: the disable and destroy
    // hooks wait for the step below.
    world.destroy(a);
    EXPECT_EQ(world.find("a"), nullptr);  // finds skip objects marked for destruction
    EXPECT_TRUE(j.empty());
    world.step(kFrame);
    // No frame entry appears although a whole step ran. Disabling goes from parent to child and
    // destroying from child to parent, so a parent's destroy hook runs after those of its
    // children.
    EXPECT_THAT(j, ElementsAre("a.disable", "kid.disable", "kid.destroy", "a.destroy"));
    EXPECT_TRUE(world.roots().empty());
}

TEST(Lifecycle, ObjectCreatedDuringAFrameStartsBeforeItsFirstFrameHook) {
    std::vector<std::string> j;  // outlives the world, whose teardown still writes to it
    World world;
    struct Spawner : ka::Component {
        std::vector<std::string>& j;
        explicit Spawner(std::vector<std::string>& journal) : j(journal) {}
        std::string type_name() const override { return "Spawner"; }
        bool done = false;
        void on_frame() override {
            // Without this guard the second step would spawn another object and add its entries to
            // the journal.
            if (done) return;
            done = true;
            Object& o = world().create("spawned");
            o.add<Probe>(j, "s");
            world().bring_to_life(o);
        }
    };
    Object& a = world.create("a");
    a.add<Spawner>(j);
    world.bring_to_life(a);
    world.step(kFrame);
    // The object was brought to life in the middle of this frame, so it has been created and
    // enabled, but start and the first frame hook wait for the next step.
    EXPECT_THAT(j, ElementsAre("s.create", "s.enable"));
    world.step(kFrame);
    EXPECT_THAT(j, ElementsAre("s.create", "s.enable", "s.start", "s.frame"));
}

TEST(Lifecycle, OnlyComponentsThatOverrideTheFrameHookStayOnTheFrameList) {
    std::vector<std::string> j;  // outlives the world, whose teardown still writes to it
    World world;
    Object& a = world.create("a");
    a.add<Probe>(j, "quiet", /*frames=*/false);
    world.bring_to_life(a);
    for (int i = 0; i < 3; ++i) world.step(kFrame);
    // Three steps leave one start and no frame entry.
    EXPECT_THAT(j, ElementsAre("quiet.create", "quiet.enable", "quiet.start"));
}

TEST(Lifecycle, ReparentingKeepsTheWorldPoseAndFollowsTheNewParentsActivation) {
    World world;
    Object& parent = world.create("parent");
    parent.transform.set_position({10, 0, 0});
    // The shift and quarter turn tell a kept world pose from a kept local one: with (1, 2, 3) kept
    // as local, the turn would bring the 3 into x and the object would stand at x 7 or 13 instead
    // of 1.
    parent.transform.set_euler({0, 90, 0});
    parent.set_active(false);
    Object& o = world.create("o");
    o.transform.set_position({1, 2, 3});
    world.bring_to_life(parent);
    world.bring_to_life(o);
    o.set_parent(&parent);
    EXPECT_NEAR(o.transform.position().x, 1, 1e-4);
    EXPECT_NEAR(o.transform.position().z, 3, 1e-4);
    // The object was never switched off itself; it is inactive through its new parent alone.
    EXPECT_FALSE(o.active_in_hierarchy());
    EXPECT_EQ(o.sibling_index(), 0);
    EXPECT_EQ(world.find("parent/o"), &o);  // paths find inactive objects too
}

TEST(Lifecycle, HandlesGoNullWhenTheirObjectIsDestroyed) {
    World world;
    Object& a = world.create("a");
    world.bring_to_life(a);
    ka::Handle<> h(&a);
    EXPECT_EQ(h.get(), &a);
    world.destroy(a);
    // The handle reads null as soon as the object is marked, before the step that carries out the
    // removal, so code holding a handle cannot reach an object on its way out. The check after the
    // step covers the time when the object is gone.
    EXPECT_EQ(h.get(), nullptr);
    world.step(kFrame);
    EXPECT_EQ(h.get(), nullptr);
}

TEST(Lifecycle, AComponentAddedDuringAnotherOnCreateIsEnabledOnce) {
    std::vector<std::string> j;
    World world;
    struct Adder : ka::Component {
        std::vector<std::string>& j;
        explicit Adder(std::vector<std::string>& journal) : j(journal) {}
        std::string type_name() const override { return "Adder"; }
        // The probe joins the object while that object's components are being brought to life.
        // Adding it and the pass already under way could each enable it, so the journal must show
        // a single create and enable.
        void on_create() override { object().add<Probe>(j, "added"); }
    };
    Object& a = world.create("a");
    a.add<Adder>(j);
    world.bring_to_life(a);
    EXPECT_THAT(j, ElementsAre("added.create", "added.enable"));
}

TEST(Lifecycle, PathsSkipObjectsOnTheirWayOut) {
    World world;
    Object& parent = world.create("parent");
    Object& old_model = world.create("Model", &parent);
    world.bring_to_life(parent);
    // No step follows, so the old model is only marked when its replacement of the same name is
    // created. The path lookup must pass over the earlier sibling to reach the new one, as when a
    // model is swapped within a frame.
    world.destroy(old_model);
    Object& new_model = world.create("Model", &parent);
    world.bring_to_life(new_model);
    EXPECT_EQ(parent.find("Model"), &new_model);
}
