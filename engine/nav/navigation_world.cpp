// The navigation system's step: bake when asked, bring the cuts into the tile cache, update the agents.
#include "engine/nav/navigation_world.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_cut.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/collider.hpp"

namespace ka {

namespace nav_detail {

// A cut and the tile-cache obstacle standing for it, with what the obstacle was placed from.
struct CutEntry {
    NavCut* cut = nullptr;
    dtObstacleRef obstacle = 0;
    bool placed = false;
    std::uint64_t version = 0;
    vec3 size{0}, center{0};
    // Where the obstacle stands, and whether it spins in place (then it cuts the circle it sweeps).
    vec3 placed_centre{0}, placed_half{0};
    float placed_yaw = 0;
    bool spinning = false;
};

struct Cuts {
    std::vector<CutEntry> entries;
    // Obstacles of cuts that went, still to be taken out of the tile cache.
    std::vector<dtObstacleRef> leaving;
};

}  // namespace nav_detail

namespace {

using nav_detail::CutEntry;
using nav_detail::xyz;

// The tile cache takes 64 obstacle requests at a time; a hexagon floor can switch hundreds in one frame.
constexpr int kMaxRounds = 64;
constexpr int kMaxUpdatesPerRound = 256;

bool full(dtStatus status) { return dtStatusDetail(status, DT_BUFFER_TOO_SMALL); }

// The box a cut stands for in the world: centre, half size grown by the agents' radius across, and its
// yaw when it is turned only about y.
struct Footprint {
    vec3 centre{0}, half{0};
    std::optional<float> yaw;
};

Footprint footprint(const CutEntry& e, float agent_radius) {
    const Transform& t = e.cut->transform();
    const vec3 lossy = t.lossy_scale();
    const quat rotation = t.rotation();
    Footprint f;
    f.half = glm::abs(e.cut->size * lossy) * 0.5f + vec3(agent_radius, 0, agent_radius);
    f.centre = t.position() + rotation * (e.cut->center * lossy);
    if ((rotation * kUp).y > 0.999f) {
        const vec3 forward = rotation * kForward;
        f.yaw = std::atan2(forward.x, forward.z);
    }
    return f;
}

bool same_place(vec3 a, vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), vec3(1e-3f))); }

// Whether the cut's obstacle must be placed again. A cut that only turns about y where it stands (a
// hammer's pole) spins: from then on it cuts the circle it sweeps, which no turn changes, instead of
// rebuilding its tiles every step.
bool moved(CutEntry& e, float agent_radius) {
    if (e.version == e.cut->transform().version() && e.size == e.cut->size && e.center == e.cut->center) return false;
    const Footprint f = footprint(e, agent_radius);
    const bool in_place = f.yaw && same_place(f.centre, e.placed_centre) && same_place(f.half, e.placed_half);
    if (in_place && (e.spinning || std::abs(*f.yaw - e.placed_yaw) < 1e-4f)) {
        e.version = e.cut->transform().version();
        return false;
    }
    e.spinning = in_place;
    return true;
}

// A box turned only about y becomes an oriented obstacle, a spinning one the cylinder it sweeps, and one
// tipped over its world bounds.
dtStatus place(dtTileCache& cache, CutEntry& e, float agent_radius) {
    const Footprint f = footprint(e, agent_radius);
    e.version = e.cut->transform().version();
    e.size = e.cut->size;
    e.center = e.cut->center;
    e.placed_centre = f.centre;
    e.placed_half = f.half;
    e.placed_yaw = f.yaw.value_or(0);
    if (f.yaw && e.spinning) {
        const vec3 base = f.centre - vec3(0, f.half.y, 0);
        return cache.addObstacle(xyz(base), glm::length(vec2(f.half.x, f.half.z)), 2 * f.half.y, &e.obstacle);
    }
    if (f.yaw) return cache.addBoxObstacle(xyz(f.centre), xyz(f.half), *f.yaw, &e.obstacle);
    const quat rotation = e.cut->transform().rotation();
    vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const vec3 corner = f.centre + rotation * vec3(i & 1 ? f.half.x : -f.half.x, i & 2 ? f.half.y : -f.half.y,
                                                       i & 4 ? f.half.z : -f.half.z);
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return cache.addBoxObstacle(xyz(low), xyz(high), &e.obstacle);
}
}  // namespace

NavigationWorld::NavigationWorld(World& world) : world_(world), cuts_(std::make_unique<nav_detail::Cuts>()) {}

NavigationWorld::~NavigationWorld() = default;

NavigationWorld& install_navigation(World& world) {
    NavigationWorld& nav = world.add_system(std::make_unique<NavigationWorld>(world));
    world.set_service<NavigationWorld>(&nav);
    return nav;
}

bool NavigationWorld::bake() {
    const NavMeshSettings* settings = nullptr;
    for (const NavMeshSettings* s : world_.find_components<NavMeshSettings>())
        if (s->active_and_enabled() && !s->object().destroy_pending()) {
            settings = s;
            break;
        }
    return bake(settings ? settings->params : NavMeshParams{});
}

bool NavigationWorld::bake(const NavMeshParams& params) {
    bake_requested_ = false;
    std::vector<vec3> triangles;
    for (const Collider* c : world_.find_components<Collider>())
        if (c->walkable() && !c->is_trigger() && c->active_and_enabled() && !c->object().destroy_pending())
            c->world_triangles(triangles);
    auto mesh = nav_detail::build_mesh(triangles, params);
    if (!mesh) return false;
    mesh_ = std::move(mesh);
    // Obstacles belonged to the old tile cache: every cut is placed again in the new one.
    cuts_->leaving.clear();
    for (CutEntry& e : cuts_->entries) e.placed = false;
    for (NavAgent* a : agents_) a->mesh_changed();
    apply_cuts();
    return true;
}

void NavigationWorld::scene_unloading(World&) {
    mesh_.reset();
    cuts_->leaving.clear();
    for (CutEntry& e : cuts_->entries) e.placed = false;
    for (NavAgent* a : agents_) a->mesh_changed();
}

void NavigationWorld::fixed_step(World&, float dt) {
    if (bake_requested_) bake();
    if (!mesh_) return;
    apply_cuts();
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->update(*mesh_, dt);
}

void NavigationWorld::apply_cuts() {
    if (!mesh_) return;
    dtTileCache& cache = *mesh_->cache;
    bool changed = false;
    for (int round = 0; round < kMaxRounds; ++round) {
        bool queued = false, out_of_room = false;
        while (!cuts_->leaving.empty() && !out_of_room) {
            out_of_room = full(cache.removeObstacle(cuts_->leaving.back()));
            if (!out_of_room) {
                cuts_->leaving.pop_back();
                queued = true;
            }
        }
        for (CutEntry& e : cuts_->entries) {
            if (out_of_room) break;
            if (e.placed && !moved(e, mesh_->params.agent_radius)) continue;
            if (e.placed && e.obstacle) {
                if ((out_of_room = full(cache.removeObstacle(e.obstacle)))) break;
                queued = true;
            }
            e.placed = false;
            e.obstacle = 0;
            const dtStatus status = place(cache, e, mesh_->params.agent_radius);
            if ((out_of_room = full(status))) break;
            e.placed = true;
            queued = true;
            if (dtStatusFailed(status)) {
                e.obstacle = 0;
                log::error(e.cut->object().path() + ": NavCut could not be added (too many cuts at once?)");
            }
        }
        if (!queued) break;
        changed = true;
        bool up_to_date = false;
        for (int i = 0; i < kMaxUpdatesPerRound && !up_to_date; ++i)
            cache.update(0, mesh_->navmesh.get(), &up_to_date);
    }
    if (changed) ++mesh_->generation;
}

std::optional<vec3> NavigationWorld::sample_position(vec3 point, float max_distance) const {
    if (!mesh_) return std::nullopt;
    const auto found = nav_detail::nearest_point(*mesh_, point, vec3(max_distance));
    if (!found || glm::distance(found->point, point) > max_distance) return std::nullopt;
    return found->point;
}

void NavigationWorld::add_agent(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationWorld::remove_agent(NavAgent& agent) { std::erase(agents_, &agent); }

void NavigationWorld::add_cut(NavCut& cut) {
    for (const CutEntry& e : cuts_->entries)
        if (e.cut == &cut) return;
    cuts_->entries.push_back(CutEntry{&cut});
}

void NavigationWorld::remove_cut(NavCut& cut) {
    auto it = std::find_if(cuts_->entries.begin(), cuts_->entries.end(), [&](const CutEntry& e) { return e.cut == &cut; });
    if (it == cuts_->entries.end()) return;
    if (it->placed && it->obstacle) cuts_->leaving.push_back(it->obstacle);
    cuts_->entries.erase(it);
}

}  // namespace ka
