// What the bots need of every race map's course: last way-points past the finish line, so that they run
// through it, gap edges that they reach and that send them straight across, and respawns on steady ground.
#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/store/memory_store.hpp"
#include "game/obstacles/CheckJump.hpp"
#include "game/obstacles/TargetManager.hpp"
#include "game/profile/profile.hpp"

using namespace knockabout;

namespace {

// A volume's extent along z in the world (course volumes stand unturned).
struct Span {
    float near_z, far_z;
};
Span span_of(const ka::Object& o) {
    const auto* box = o.get<ka::BoxCollider>();
    const float z = o.transform.position().z + (box ? box->center().z : 0.f);
    const float half = box ? box->size().z / 2 : 0.f;
    return {z - half, z + half};
}

// A box's footprint on the ground (x and z), as it stands when the map opens.
struct Footprint {
    float x0, x1, z0, z1;
};
Footprint footprint_of(const ka::Object& o, const ka::BoxCollider& box) {
    Footprint f{1e9f, -1e9f, 1e9f, -1e9f};
    const ka::vec3 half = box.size() * 0.5f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const ka::vec3 corner =
                o.transform.position() + o.transform.rotation() * (box.center() + ka::vec3(sx * half.x, 0, sz * half.z));
            f.x0 = std::min(f.x0, corner.x), f.x1 = std::max(f.x1, corner.x);
            f.z0 = std::min(f.z0, corner.z), f.z1 = std::max(f.z1, corner.z);
        }
    return f;
}
// Two footprints farther apart than a girth on the ground, in x or in z.
bool apart(const Footprint& a, const Footprint& b, float girth) {
    return a.x1 + girth <= b.x0 || b.x1 + girth <= a.x0 || a.z1 + girth <= b.z0 || b.z1 + girth <= a.z0;
}

class RaceCourse : public testing::TestWithParam<int> {
protected:
    ka::MemoryStore store;
    std::unique_ptr<Runtime> game;

    // The map as select mode opens it; false for a map that is not a race to a finish line.
    bool open_race() {
        RuntimeConfig config;
        config.content_dir = KNOCKABOUT_CONTENT_DIR;
        config.store = std::make_unique<ka::MemoryStore>();
        game = std::make_unique<Runtime>(std::move(config));
        Profile p(game->store());
        p.set(keys::ISGAMESTART, 1);
        p.set(keys::MapChange, GetParam());
        if (!game->open(std::to_string(GetParam()))) return false;
        return TargetManager::Instance && !game->world().find_all_with_tag("Finish").empty();
    }

    struct Boxed {
        const ka::Object* object;
        const ka::BoxCollider* box;
    };
    // The objects tagged `tag` that carry a box, only trigger volumes with `volumes_only`.
    std::vector<Boxed> boxes_tagged(const char* tag, bool volumes_only = false) const {
        std::vector<Boxed> out;
        for (const ka::Object* o : game->world().find_all_with_tag(tag))
            if (const auto* box = o->get<ka::BoxCollider>(); box && (!volumes_only || box->is_trigger()))
                out.push_back({o, box});
        return out;
    }
    // The gap edges: "CheckJump" volumes with a landing point to jump to.
    std::vector<Boxed> gap_edges() const {
        std::vector<Boxed> out;
        for (const Boxed& edge : boxes_tagged("CheckJump", true))
            if (const auto* marker = edge.object->get<CheckJump>(); marker && marker->TargetOject) out.push_back(edge);
        return out;
    }
};

TEST_P(RaceCourse, HasItsLastWayPointsPastTheLineAndStraightGapJumps) {
    if (!open_race()) GTEST_SKIP() << "map " << GetParam() << " has no finish line and target area";
    // The final way-points are drawn within 2 m of the target in z (1 m from the last-stretch volume).
    const float nearest_draw = TargetManager::Instance->transform().position().z - 2;
    for (const ka::Object* finish : game->world().find_all_with_tag("Finish"))
        EXPECT_GT(nearest_draw, span_of(*finish).far_z) << finish->path() << ": the bots would aim short of the line";

    // A bot lines up where it enters an edge and jumps towards its landing point: straight ahead, not
    // across the lanes beside it.
    for (const auto& [edge, box] : gap_edges()) {
        const ka::vec3 from = edge->transform.position();
        const ka::vec3 to = edge->get<CheckJump>()->TargetOject->transform.position();
        ASSERT_GT(to.z, span_of(*edge).far_z) << edge->path();
        // From the volume's side the jump leans at most 20 degrees off straight ahead.
        const float widest_lean = (std::abs(to.x - from.x) + box->size().x / 2) / (to.z - from.z);
        EXPECT_LE(widest_lean, std::tan(glm::radians(20.f))) << edge->path();
    }
    game->quit();
}

TEST_P(RaceCourse, GapEdgesReachBackToWhereABotsWayAcrossEnds) {
    if (!open_race()) GTEST_SKIP() << "map " << GetParam() << " has no finish line and target area";
    for (int i = 0; i < 5; ++i) game->step(1.f / 60);  // the mesh is baked and its cuts laid in the first steps
    const auto* nav = game->world().service<ka::NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    // A way-point beyond a gap takes a bot to the end of the floor's navigation before the edge, and it stops
    // within its arrival radius of that: standing there, its body must reach into the edge's volume, or it
    // never lines up and wanders along the edge.
    constexpr float kBotRadius = 0.35f;
    for (const auto& [edge, box] : gap_edges()) {
        const Span span = span_of(*edge);
        const ka::vec3 at = edge->transform.position() + box->center();
        const ka::vec3 on_floor(at.x, at.y - box->size().y / 2, span.far_z);
        const auto way_ends = nav->sample_position(on_floor, 1.f);
        if (!way_ends) continue;  // the floor's navigation ends farther back: another piece leads bots here
        EXPECT_GE(way_ends->z - ka::NavAgent::kArrivalRadius + kBotRadius, span.near_z)
            << edge->path() << ": the way to the edge ends at z " << way_ends->z;
    }
    game->quit();
}

TEST_P(RaceCourse, LineUpsLieClearOfFlagResets) {
    if (!open_race()) GTEST_SKIP() << "map " << GetParam() << " has no finish line and target area";
    // A bot stepping into a reset ("SetGround") is released onto a new way: one that touches a reset while
    // it lines up at an edge walks off the edge's volume, runs out and stands there instead of jumping. A
    // bot 0.35 m round touches volumes closer together than its width at once.
    constexpr float girth = 0.7f;
    for (const auto& [reset, reset_box] : boxes_tagged("SetGround")) {
        const Footprint r = footprint_of(*reset, *reset_box);
        for (const auto& [edge, box] : boxes_tagged("CheckJump", true)) {
            const Footprint e = footprint_of(*edge, *box);
            const bool above_or_below = std::abs(edge->transform.position().y - reset->transform.position().y) >
                                        (box->size().y + reset_box->size().y) / 2 + girth;
            EXPECT_TRUE(apart(e, r, girth) || above_or_below)
                << edge->path() << " can be lined up in touching " << reset->path();
        }
    }
    game->quit();
}

TEST_P(RaceCourse, RespawnsNeverOnAFlippingPiece) {
    if (!open_race()) GTEST_SKIP() << "map " << GetParam() << " has no finish line and target area";
    // A racer takes its place where it touches a checkpoint: one touched from a flipping beam would bring
    // it back onto the beam, standing on edge as often as not. A racer's girth keeps them apart.
    constexpr float girth = 0.4f;
    for (const auto& [beam, beam_box] : boxes_tagged("Balance")) {
        const Footprint b = footprint_of(*beam, *beam_box);
        for (const auto& [point, box] : boxes_tagged("CheckPoint")) {
            const Footprint c = footprint_of(*point, *box);
            EXPECT_TRUE(apart(c, b, girth)) << point->path() << " can be touched from " << beam->path();
        }
    }
    game->quit();
}

INSTANTIATE_TEST_SUITE_P(EveryRaceMap, RaceCourse, testing::Range(2, 11),
                         [](const auto& info) { return "Map" + std::to_string(info.param); });

}  // namespace
