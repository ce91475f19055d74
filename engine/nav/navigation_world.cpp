// The navigation system's step: bake when asked, bring the cuts into the tile cache, update the agents.
#include "engine/nav/navigation_world.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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

bool moved(const CutEntry& e) {
    return e.version != e.cut->transform().version() || e.size != e.cut->size || e.center != e.cut->center;
}

// A box turned only about y becomes an oriented obstacle; one tipped over becomes its world bounds. Either
// grows by the agents' radius across, so agents keep their whole body out of the cut, not just their centre.
dtStatus place(dtTileCache& cache, CutEntry& e, float agent_radius) {
    const Transform& t = e.cut->transform();
    const vec3 lossy = t.lossy_scale();
    const quat rotation = t.rotation();
    const vec3 half = glm::abs(e.cut->size * lossy) * 0.5f + vec3(agent_radius, 0, agent_radius);
    const vec3 centre = t.position() + rotation * (e.cut->center * lossy);
    e.version = t.version();
    e.size = e.cut->size;
    e.center = e.cut->center;
    if ((rotation * kUp).y > 0.999f) {
        const vec3 forward = rotation * kForward;
        return cache.addBoxObstacle(xyz(centre), xyz(half), std::atan2(forward.x, forward.z), &e.obstacle);
    }
    vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const vec3 corner = centre + rotation * vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                     i & 4 ? half.z : -half.z);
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
            if (e.placed && !moved(e)) continue;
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
