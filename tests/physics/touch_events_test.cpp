// Trigger and contact events: their order step by step, and what happens when colliders leave mid-touch.
#include <gmock/gmock.h>

#include "engine/physics/register.hpp"
#include "engine/scene/builder.hpp"
#include "physics_fixture.hpp"

namespace ka::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TouchEvents : public PhysicsFixture {};

// Ground top at y 0, a gate volume from y 1.75 to 2.25, a racer dropped from y 4.
constexpr const char* kDropScene = R"({
  "objects": [
    {"name": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Gate", "position": [0, 2, 0],
     "components": [{"type": "BoxCollider", "size": [4, 0.5, 4], "is_trigger": true}]},
    {"name": "Racer", "position": [0, 4, 0],
     "components": [{"type": "Body", "freeze_rotation_x": true, "freeze_rotation_z": true},
                    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.2, "center": [0, 0.6, 0]}]}
  ]
})";

TEST_F(TouchEvents, RacerFallsThroughGateOntoGroundWithOneEventPerPairPerStep) {
    ComponentRegistry registry;
    register_physics_components(registry);
    Content content(KNOCKABOUT_CONTENT_DIR);
    SceneBuilder builder(world, registry, content);
    const LoadReport report = builder.build_scene(Json::parse(kDropScene), "drop");
    ASSERT_TRUE(report.ok()) << report.errors.front();
    Object& ground = *world.find("Ground");
    Object& gate = *world.find("Gate");
    Object& racer = *world.find("Racer");
    probe(ground, "ground");
    probe(gate, "gate");
    TouchProbe& racer_probe = probe(racer, "racer");

    std::vector<std::vector<std::string>> steps{{}};  // steps[n]: the events of fixed step n
    for (int n = 1; n <= 60; ++n) steps.push_back(step_events());
    auto first = [&](const std::string& event) {
        for (std::size_t n = 0; n < steps.size(); ++n)
            for (const auto& e : steps[n])
                if (e == event) return static_cast<int>(n);
        return -1;
    };
    const int enter = first("racer.trigger_enter(Gate)");
    const int exit = first("racer.trigger_exit(Gate)");
    const int land = first("racer.contact_begin(Ground)");

    // falling from rest, the capsule's foot reaches the gate after about 0.6 s, its head leaves it after
    // about 0.84 s and it lands after about 0.9 s
    EXPECT_NEAR(enter, 30, 2);
    EXPECT_NEAR(exit, 42, 2);
    EXPECT_NEAR(land, 46, 2);
    for (int n = 1; n < enter; ++n) EXPECT_THAT(steps[n], IsEmpty()) << "step " << n;
    // the gate was created first, so it hears of each pair first; both sides hear every step
    EXPECT_THAT(steps[enter], ElementsAre("gate.trigger_enter(Racer)", "racer.trigger_enter(Gate)"));
    for (int n = enter + 1; n < exit; ++n)
        EXPECT_THAT(steps[n], ElementsAre("gate.trigger_stay(Racer)", "racer.trigger_stay(Gate)")) << "step " << n;
    EXPECT_THAT(steps[exit], ElementsAre("gate.trigger_exit(Racer)", "racer.trigger_exit(Gate)"));
    for (int n = exit + 1; n < land; ++n) EXPECT_THAT(steps[n], IsEmpty()) << "step " << n;
    EXPECT_THAT(steps[land], ElementsAre("ground.contact_begin(Racer)", "racer.contact_begin(Ground)"));
    for (int n = land + 1; n <= 60; ++n)
        EXPECT_THAT(steps[n], ElementsAre("ground.contact_stay(Racer)", "racer.contact_stay(Ground)")) << "step " << n;

    // the racer's contact faces up from the ground, and the ground came up at it at the landing speed
    EXPECT_NEAR(racer_probe.last_contact.normal.y, 1, 1e-3);
    EXPECT_EQ(racer_probe.last_contact.other_collider, ground.get<Collider>());
    EXPECT_GT(racer_probe.last_contact.relative_velocity.y, 8);
    EXPECT_NEAR(racer.transform.position().y, 0, 0.02);
}

TEST_F(TouchEvents, TileSwitchedToTriggerUnderARestingBodyLetsItFallAndEndsTheContact) {
    Object& tile = box("Tile", {0, 0, 0}, {2, 0.2f, 2});
    Object& crate_object = crate("Crate", {0, 0.35f, 0});
    probe(tile, "tile");
    probe(crate_object, "crate");
    live(tile);
    live(crate_object);
    // after 3 s at rest the crate has fallen asleep on the tile
    step(150);
    ASSERT_TRUE(crate_object.get<Body>()->is_sleeping());

    tile.get<Collider>()->set_trigger(true);
    // in the next step the overlap is a trigger's, and the contact is over; trigger events come first
    EXPECT_THAT(step_events(), ElementsAre("tile.trigger_enter(Crate)", "crate.trigger_enter(Tile)",
                                           "tile.contact_end(Crate)", "crate.contact_end(Tile)"));
    // the crate falls through and leaves the volume within half a second
    step(25);
    EXPECT_LT(crate_object.transform.position().y, -0.5f);
    EXPECT_THAT(journal, testing::Contains("crate.trigger_exit(Tile)"));
}

struct Leaving {
    const char* name;
    std::function<void(World&, Object& ground)> take_out;
    std::vector<std::string> next_step;
    friend void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }
};

class CollidersLeavingMidContact : public PhysicsFixture, public testing::WithParamInterface<Leaving> {};

TEST_P(CollidersLeavingMidContact, EndTheContactForTheSidesStillInPlay) {
    Object& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Object& crate_object = crate("Crate", {0, 0.25f, 0});
    probe(ground, "ground");
    probe(crate_object, "crate");
    live(ground);
    live(crate_object);
    step(5);
    ASSERT_THAT(step_events(), ElementsAre("ground.contact_stay(Crate)", "crate.contact_stay(Ground)"));

    GetParam().take_out(world, ground);
    EXPECT_THAT(step_events(), testing::ElementsAreArray(GetParam().next_step));
    // nothing holds the crate up any more, and nobody hears anything else
    journal.clear();
    step(30);
    EXPECT_LT(crate_object.transform.position().y, -1);
    EXPECT_THAT(journal, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CollidersLeavingMidContact,
    testing::Values(
        // a deactivated object's own scripts hear nothing
        Leaving{"deactivated", [](World&, Object& g) { g.set_active(false); }, {"crate.contact_end(Ground)"}},
        Leaving{"destroyed", [](World& w, Object& g) { w.destroy(g); }, {"crate.contact_end(Ground)"}},
        // a disabled collider leaves its object in play, so both sides hear the end
        Leaving{"collider_disabled", [](World&, Object& g) { g.get<Collider>()->set_enabled(false); },
                {"ground.contact_end(Crate)", "crate.contact_end(Ground)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchEvents, AHandlerThatDeactivatesAnObjectStopsEveryLaterDeliveryToIt) {
    // The runner's collider is made first, so the runner hears of each pair before the pickup does.
    Object& runner = crate("Runner", {0, 0.25f, 0});
    Object& pickup = box("Pickup", {0, 0.25f, 0}, {1, 1, 1}, true);
    Object& other_pickup = box("Other", {0, 0.25f, 0}, {1, 1, 1}, true);
    TouchProbe& runner_probe = probe(runner, "runner");
    probe(pickup, "pickup");
    probe(other_pickup, "other");
    for (Object* o : {&runner, &pickup, &other_pickup}) live(*o);
    runner.get<Body>()->set_use_gravity(false);
    // the runner collects whatever it enters
    runner_probe.reaction = [](const std::string& hook, Object& other) {
        if (hook == "trigger_enter") other.set_active(false);
    };

    EXPECT_THAT(step_events(), ElementsAre("runner.trigger_enter(Pickup)", "runner.trigger_enter(Other)"));
    // one step later the runner hears both overlaps end; the pickups never heard a thing
    EXPECT_THAT(step_events(), ElementsAre("runner.trigger_exit(Pickup)", "runner.trigger_exit(Other)"));
}

TEST_F(TouchEvents, AHandlerThatDeactivatesItsOwnObjectSilencesItsOtherScripts) {
    Object& volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    Object& runner = crate("Runner", {0, 0, 0});
    probe(volume, "volume");
    TouchProbe& first = probe(runner, "first");
    probe(runner, "second");
    live(volume);
    live(runner);
    runner.get<Body>()->set_use_gravity(false);
    first.reaction = [&runner](const std::string&, Object&) { runner.set_active(false); };

    EXPECT_THAT(step_events(), ElementsAre("volume.trigger_enter(Runner)", "first.trigger_enter(Volume)"));
    EXPECT_THAT(step_events(), ElementsAre("volume.trigger_exit(Runner)"));
}

TEST_F(TouchEvents, AStartVolumeSwitchedOnAroundSleepingRacersIsEnteredByAllOfThem) {
    Object& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Object& first = crate("First", {-1, 0.25f, 0});
    Object& second = crate("Second", {1, 0.25f, 0});
    Object& start = box("Start", {0, 0.5f, 0}, {4, 1, 2}, true);
    start.set_active(false);
    probe(first, "first");
    probe(second, "second");
    for (Object* o : {&ground, &first, &second, &start}) live(*o);
    // the racers wait at the start long enough to fall asleep
    step(150);
    ASSERT_TRUE(first.get<Body>()->is_sleeping());
    ASSERT_TRUE(second.get<Body>()->is_sleeping());

    journal.clear();
    start.set_active(true);
    step();
    EXPECT_THAT(journal, testing::IsSupersetOf({"first.trigger_enter(Start)", "second.trigger_enter(Start)"}));
}

struct Mover {
    const char* name;
    bool kinematic_body;
    std::vector<std::string> on_arrival;
    friend void PrintTo(const Mover& m, std::ostream* os) { *os << m.name; }
};

class MovingIntoAStartVolume : public PhysicsFixture, public testing::WithParamInterface<Mover> {};

TEST_P(MovingIntoAStartVolume, IsHeardWhenTheMoverHasABody) {
    Object& start = box("Start", {0, 0, 0}, {2, 1, 2}, true);
    Object& tile = box("Tile", {5, 0, 0}, {1, 0.2f, 1});
    if (GetParam().kinematic_body) tile.add<Body>().set_kinematic(true);
    probe(start, "start");
    probe(tile, "tile");
    live(start);
    live(tile);
    step(2);
    ASSERT_THAT(journal, IsEmpty());

    // moved by its transform, as a tween moves it, over 0.2 s into the volume
    for (int i = 0; i < 10; ++i) {
        tile.transform.translate({-0.5f, 0, 0});
        step();
    }
    if (GetParam().on_arrival.empty()) {
        EXPECT_THAT(journal, IsEmpty());
    } else {
        EXPECT_THAT(journal, testing::IsSupersetOf(GetParam().on_arrival));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Movers, MovingIntoAStartVolume,
    testing::Values(Mover{"kinematic_tile", true, {"start.trigger_enter(Tile)", "tile.trigger_enter(Start)"}},
                    // two static objects never meet, however a script moves them
                    Mover{"static_tile", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ka::test
