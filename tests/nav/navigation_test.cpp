// Navigation: the bake, agents walking their bodies along paths, cuts, hand-over to physics and back.
#include <gmock/gmock.h>

#include "engine/core/log.hpp"
#include "engine/nav/register.hpp"
#include "engine/physics/register.hpp"
#include "engine/scene/builder.hpp"
#include "nav_fixture.hpp"

namespace ka::test {
namespace {

class Navigation : public NavFixture {};

struct SlopeCase {
    const char* name;
    float max_slope;
    bool ramp_walkable;
    friend void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }
};

class BakeFromScene : public NavFixture, public testing::WithParamInterface<SlopeCase> {};

TEST_P(BakeFromScene, HappensOnTheFirstStepWithTheScenesSettings) {
    // A floor, and a ramp tilted 25 degrees beyond it; a trigger volume marked walkable is left out.
    const std::string scene = R"({"objects": [
      {"name": "Settings", "components": [{"type": "NavMeshSettings", "max_slope": )" +
                              std::to_string(GetParam().max_slope) + R"(}]},
      {"name": "Floor", "position": [0, -0.25, 2.5],
       "components": [{"type": "BoxCollider", "size": [4, 0.5, 5], "walkable": true}]},
      {"name": "Ramp", "position": [0, 1, 10], "rotation": [25, 0, 0],
       "components": [{"type": "BoxCollider", "size": [4, 0.2, 6], "walkable": true}]},
      {"name": "Volume", "position": [0, 0.5, 20],
       "components": [{"type": "BoxCollider", "size": [4, 1, 4], "walkable": true, "is_trigger": true}]}
    ]})";
    ComponentRegistry registry;
    register_physics_components(registry);
    register_nav_components(registry);
    Content content(KNOCKABOUT_CONTENT_DIR);
    SceneBuilder builder(world, registry, content);
    const LoadReport report = builder.build_scene(Json::parse(scene), "ramp");
    ASSERT_TRUE(report.ok()) << report.errors.front();
    EXPECT_FALSE(nav.has_mesh());

    step();
    ASSERT_TRUE(nav.has_mesh());
    EXPECT_TRUE(on_mesh({0, 0, 2.5f}));
    const Object& ramp = *world.find("Ramp");
    EXPECT_EQ(on_mesh(ramp.transform.transform_point({0, 0.1f, 0})), GetParam().ramp_walkable);
    EXPECT_FALSE(on_mesh({0, 1, 20}));
}

INSTANTIATE_TEST_SUITE_P(Slopes, BakeFromScene,
                         testing::Values(SlopeCase{"default_slope", 45, true}, SlopeCase{"gentle_slope", 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, AnAgentWalksItsBodyToTheDestinationAndFacesTheWay) {
    floor("Course", {-2, 0}, {4, 30});
    ASSERT_TRUE(nav.bake());
    NavAgent& agent = racer({0, 0, 1});
    agent.set_destination({0, 0, 28});
    EXPECT_TRUE(agent.path_pending());
    EXPECT_FALSE(agent.has_path());

    // one step later the path is there, 27 m long
    step();
    EXPECT_FALSE(agent.path_pending());
    ASSERT_TRUE(agent.has_path());
    EXPECT_NEAR(agent.remaining_distance(), 27, 0.3);

    // at 3.5 m/s the walk takes a little under 8 s
    EXPECT_NEAR(walk(agent, 12), 7.9f, 0.4f);
    EXPECT_NEAR(glm::distance(agent.position(), vec3(0, 0, 28)), 0, NavAgent::kArrivalRadius + 0.05f);
    EXPECT_NEAR(agent.transform().euler().y, 0, 1);
    // arrived, it holds still
    step(25);
    EXPECT_LT(glm::length(agent.object().get<Body>()->velocity()), 0.2f);
}

TEST_F(Navigation, CalculatePathNowPlansAtOnceAndAgentsWithoutABodyMoveTheirTransform) {
    floor("Course", {-2, 0}, {4, 30});
    ASSERT_TRUE(nav.bake());
    Object& walker = world.create("Walker");
    walker.transform.set_position({0, 0, 1});
    NavAgent& agent = walker.add<NavAgent>();
    world.bring_to_life(walker);
    agent.set_destination({1, 0, 11});
    ASSERT_TRUE(agent.calculate_path_now());
    EXPECT_FALSE(agent.path_pending());
    EXPECT_NEAR(agent.remaining_distance(), std::sqrt(101.f), 0.3);
    walk(agent, 5);
    EXPECT_TRUE(agent.reached_end_of_path());
    EXPECT_NEAR(glm::distance(agent.position(), vec3(1, 0, 11)), 0, 0.35f);
}

TEST_F(Navigation, CutsAcrossThePathMakeTheAgentGoRoundThenStopAtTheEdgeUntilTheyGo) {
    floor("Course", {-3, 0}, {6, 30});
    ASSERT_TRUE(nav.bake());
    Object& left = cut({-2, 0, 15}, {4, 1, 1});
    Object& right = cut({2, 0, 15}, {4, 1, 1});
    NavAgent& agent = racer({0, 0, 1});
    agent.set_destination({0, 0, 28});
    // after a second and a half the agent is on its way down the middle, and the left half is cut
    step(75);
    ASSERT_LT(agent.position().z, 10);
    left.set_active(true);
    float x_at_cut = 0;
    for (int i = 0; i < 150 && agent.position().z < 15; ++i) {
        step();
        x_at_cut = agent.position().x;
    }
    // it went round through the right half
    EXPECT_GT(agent.position().z, 15);
    EXPECT_GT(x_at_cut, 0.3f);

    // back at the start, both halves cut: the path ends at the cut's edge and the agent waits there
    agent.object().get<Body>()->move_to({0, 0, 1});
    right.set_active(true);
    agent.set_destination({0, 0, 28});
    EXPECT_NEAR(walk(agent, 10), 4, 1);
    EXPECT_TRUE(agent.has_path());
    EXPECT_NEAR(agent.position().z, 14.1f - NavAgent::kArrivalRadius, 0.35);
    step(50);
    EXPECT_LT(agent.position().z, 14.2f);

    // the cuts go; within a step it plans again and walks on to the end
    left.set_active(false);
    right.set_active(false);
    step();
    EXPECT_FALSE(agent.reached_end_of_path());
    walk(agent, 6);
    EXPECT_NEAR(glm::distance(agent.position(), vec3(0, 0, 28)), 0, 0.35f);
}

struct CutPose {
    const char* name;
    float yaw;
    vec3 removed;
    vec3 kept;
    friend void PrintTo(const CutPose& c, std::ostream* os) { *os << c.name; }
};

class CutTurns : public NavFixture, public testing::WithParamInterface<CutPose> {};

TEST_P(CutTurns, RemoveTheAreaUnderTheTurnedBoxWhileActive) {
    floor("Course", {-5, 0}, {10, 30});
    ASSERT_TRUE(nav.bake());
    Object& c = cut({0, 0, 10}, {8, 1, 1}, GetParam().yaw);
    ASSERT_TRUE(on_mesh(GetParam().removed));
    c.set_active(true);
    step();
    EXPECT_FALSE(on_mesh(GetParam().removed));
    EXPECT_TRUE(on_mesh(GetParam().kept));
    c.set_active(false);
    step();
    EXPECT_TRUE(on_mesh(GetParam().removed));
}

INSTANTIATE_TEST_SUITE_P(Turns, CutTurns,
                         testing::Values(CutPose{"across", 0, {3, 0, 10}, {0, 0, 13}},
                                         // a quarter turn lays the bar along the course
                                         CutPose{"along", 90, {0, 0, 13}, {3, 0, 10}},
                                         // turned by a third of a right angle its right end swings back
                                         // towards -z, as every turned piece of the scene does, never mirrored
                                         CutPose{"slantwise", 30, {2.6f, 0, 8.5f}, {2.6f, 0, 11.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, AStoppedAgentLeavesItsBodyToPhysicsAndRejoinsTheMeshWhenReleased) {
    floor("Course", {-3, 0}, {6, 30});
    ASSERT_TRUE(nav.bake());
    NavAgent& agent = racer({0, 0, 2});
    Body& body = *agent.object().get<Body>();
    agent.set_destination({0, 0, 25});
    step(50);

    // stopped, the body is the scripts' and physics': a velocity set on every step (a scripted run) moves it
    agent.set_stopped(true);
    const vec3 run_from = agent.position();
    for (int i = 0; i < 10; ++i) {
        body.set_velocity({4, 0, 0});
        step();
    }
    EXPECT_GT(agent.position().x - run_from.x, 0.5f);

    // thrown into the air above the course, off the mesh, then released: it comes down and walks on
    body.move_to(agent.position() + vec3(0, 3, 0));
    body.set_velocity({0, 0, 0});
    agent.set_stopped(false);
    step();
    EXPECT_TRUE(agent.has_path());
    EXPECT_GT(body.velocity().z, 0.5f);
    walk(agent, 10);
    EXPECT_TRUE(agent.reached_end_of_path());
    EXPECT_NEAR(glm::distance(agent.position(), vec3(0, 0, 25)), 0, 0.35f);
}

TEST_F(Navigation, APushAddsToTheWalkAndAStoppedAgentKeepsAFrictionlessBodyOnItsFeet) {
    floor("Course", {-6, 0}, {12, 30});
    ASSERT_TRUE(nav.bake());
    NavAgent& agent = racer({0, 0, 2});
    Body& body = *agent.object().get<Body>();
    body.set_friction(0);
    agent.set_destination({-3, 0, 12});
    step();

    // a push as strong as the walk, against the way-point's side: the agent still gets there, carried
    // aside on the way, and faces where it walks rather than where it is carried
    agent.set_external_velocity({3.5f, 0, 0});
    float widest = -3;
    for (int i = 0; i < 6 * 60 && !agent.reached_end_of_path(); ++i) {
        step();
        widest = std::max(widest, agent.position().x);
    }
    EXPECT_TRUE(agent.reached_end_of_path());
    EXPECT_GT(widest, 0.5f);
    EXPECT_GT(std::abs(std::remainder(agent.transform().euler().y - 90, 360.f)), 90);  // it faces where it walks, into the push

    // walking at full speed and stopped: the body stands within a step, no glide
    agent.set_external_velocity(vec3(0));
    agent.set_destination({0, 0, 28});
    step(90);
    ASSERT_GT(body.velocity().z, 3);
    agent.set_stopped(true);
    const vec3 stopped_at = agent.position();
    step(60);
    EXPECT_LT(glm::distance(agent.position(), stopped_at), 0.15f);

    // a shove on its feet dies away within a few steps; in the air the body keeps what it was given
    body.set_velocity({4, 0, 0});
    step(8);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    body.move_to(agent.position() + vec3(0, 2, 0));
    body.set_velocity({0, 0, 4});
    step(10);
    EXPECT_GT(body.velocity().z, 3.9f);
}

TEST_F(Navigation, AnAgentThatCanComeNoCloserToItsPathsEndHasArrivedAndStands) {
    // A crate across the course that the mesh knows nothing of (not walkable, no cut), the destination
    // just behind it: the path runs straight through and the body meets the crate 1 m short of the end.
    floor("Course", {-3, 0}, {6, 20});
    Object& crate = world.create("Crate");
    crate.transform.set_position({0, 0.5f, 10});
    crate.add<BoxCollider>().set_size({6, 1, 0.4f});
    world.bring_to_life(crate);
    ASSERT_TRUE(nav.bake());
    NavAgent& agent = racer({0, 0, 2});
    Body& body = *agent.object().get<Body>();
    agent.set_destination({0, 0, 10.6f});
    step();

    // 7.5 m at 3.5 m/s, then a second against the crate
    const float took = walk(agent, 6);
    EXPECT_TRUE(agent.reached_end_of_path());
    EXPECT_LT(took, 7.5f / 3.5f + NavAgent::kGainTime + 0.3f);
    EXPECT_GT(agent.remaining_distance(), 0.8f);
    step(10);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);

    // shoved back from where it stands, it walks up to the crate again rather than staying put
    body.move_to({0, 0, 6});
    step();
    EXPECT_FALSE(agent.reached_end_of_path());
    EXPECT_GT(body.velocity().z, 0.5f);
    walk(agent, 3);
    EXPECT_TRUE(agent.reached_end_of_path());
    EXPECT_NEAR(agent.position().z, 9.8f - 0.3f, 0.1f);
}

TEST_F(Navigation, TheDistanceLeftUpARampAlongARailIsTheDistanceAcross) {
    // A ramp 2 m up to a deck, a rail with its cut along the right-hand side; pushed against the rail,
    // the body walks the mesh's border all the way up, where the heights Detour finds are unreliable.
    floor("Foot", {-3, 0}, {6, 10});
    Object& ramp = world.create("Ramp");
    ramp.transform.set_position({0, 0.9f, 14});
    ramp.transform.set_euler({-glm::degrees(std::atan2(2.f, 8.f)), 0, 0});
    auto& slope = ramp.add<BoxCollider>();
    slope.set_size({6, 0.2f, std::hypot(8.f, 2.f)});
    slope.set_walkable(true);
    world.bring_to_life(ramp);
    Object& deck = world.create("Deck");
    deck.transform.set_position({0, 1.75f, 24});
    auto& top = deck.add<BoxCollider>();
    top.set_size({6, 0.5f, 12});
    top.set_walkable(true);
    world.bring_to_life(deck);
    Object& rail = world.create("Rail");
    rail.transform.set_position({3.15f, 1.5f, 15});
    rail.add<BoxCollider>().set_size({0.3f, 3, 30});
    rail.add<NavCut>().size = {0.3f, 3, 30};
    world.bring_to_life(rail);
    ASSERT_TRUE(nav.bake());
    step();
    NavAgent& agent = racer({2.6f, 0, 2});
    agent.set_destination({2.9f, 2, 27});
    agent.set_external_velocity({1.5f, 0, 0});
    step();
    ASSERT_TRUE(agent.has_path());
    const vec3 end = agent.position() + vec3(0, 0, agent.remaining_distance());  // straight up the border

    float worst = 0;
    for (int i = 0; i < 8 * 50 && !agent.reached_end_of_path(); ++i) {
        step();
        const vec3 at = agent.position();
        worst = std::max(worst, std::abs(agent.remaining_distance() - (end.z - at.z)));
    }
    EXPECT_TRUE(agent.reached_end_of_path());
    EXPECT_LT(worst, 0.4f);
}

struct Unreachable {
    const char* name;
    vec3 destination;
    vec3 path_end;
    friend void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.name; }
};

class UnreachableDestinations : public NavFixture, public testing::WithParamInterface<Unreachable> {};

TEST_P(UnreachableDestinations, LeadToTheNearestReachablePoint) {
    // Two floors with a 2 m gap between them and no link across.
    floor("Near", {-3, 0}, {6, 10});
    floor("Far", {-3, 12}, {6, 10});
    ASSERT_TRUE(nav.bake());
    NavAgent& agent = racer({0, 0, 1});
    agent.set_destination(GetParam().destination);
    ASSERT_TRUE(agent.calculate_path_now());
    walk(agent, 10);
    EXPECT_TRUE(agent.reached_end_of_path());
    const float arrived = NavAgent::kArrivalRadius + 0.1f;
    EXPECT_NEAR(glm::distance(agent.position(), GetParam().path_end), 0, arrived);
    // it stays there on the floor, never walking off the edge
    step(50);
    EXPECT_NEAR(agent.position().y, 0, 0.05f);
    EXPECT_NEAR(glm::distance(agent.position(), GetParam().path_end), 0, arrived);
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, UnreachableDestinations,
    // the walkable area, and so the path, ends the agent radius rounded up to whole cells (0.6 m) short of
    // the floors' edges
    testing::Values(Unreachable{"beside_the_course", {20, 0, 5}, {2.4f, 0, 5}},
                    Unreachable{"across_the_gap", {0, 0, 20}, {0, 0, 9.3f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, NothingToBakeIsLoggedAndLeavesNoMesh) {
    LogCapture log;
    Object& volume = world.create("Volume");
    auto& box = volume.add<BoxCollider>();
    box.set_trigger(true);
    box.set_walkable(true);
    world.bring_to_life(volume);
    EXPECT_FALSE(nav.bake());
    EXPECT_FALSE(nav.has_mesh());
    EXPECT_TRUE(log.contains("no walkable colliders"));
}

}  // namespace
}  // namespace ka::test
