// The navigation system (Recast and Detour behind it): bakes the mesh, applies cuts, drives the agents.
//
// Each fixed step, before the physics step (a lower order than PhysicsWorld): a bake that was asked for
// runs, cuts that appeared, moved or went are applied to the tile cache until it is up to date, then every
// agent updates and sets its body's velocity for the physics step that follows. Agents run here rather
// than inside the physics world so the physics bridge knows nothing of navigation.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/core/world.hpp"
#include "engine/nav/nav_mesh_settings.hpp"
#include "engine/physics/physics_world.hpp"

namespace ka {

class NavAgent;
class NavCut;
namespace nav_detail {
struct Mesh;
struct Cuts;
}  // namespace nav_detail

class NavigationWorld final : public System {
public:
    static constexpr int kOrder = PhysicsWorld::kOrder - 10;

    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    int order() const override { return kOrder; }
    void fixed_step(World& world, float dt) override;
    void scene_unloading(World& world) override;

    // Bakes from every active, enabled, solid collider marked walkable, with the scene's NavMeshSettings
    // (or the defaults). False, with a log line, when there is nothing to bake or the bake fails.
    bool bake();
    bool bake(const NavMeshParams& params);
    // Bakes on the next fixed step.
    void request_bake() { bake_requested_ = true; }
    bool has_mesh() const { return mesh_ != nullptr; }
    // The point of the mesh nearest to point, if one lies within max_distance.
    std::optional<vec3> sample_position(vec3 point, float max_distance) const;

    // For NavAgent and NavCut only.
    void add_agent(NavAgent& agent);
    void remove_agent(NavAgent& agent);
    void add_cut(NavCut& cut);
    void remove_cut(NavCut& cut);
    nav_detail::Mesh* mesh() { return mesh_.get(); }

private:
    void apply_cuts();

    World& world_;
    std::unique_ptr<nav_detail::Mesh> mesh_;
    bool bake_requested_ = false;
    std::vector<NavAgent*> agents_;
    std::unique_ptr<nav_detail::Cuts> cuts_;
};

// Adds the navigation system to the world and offers it as a service to the components.
NavigationWorld& install_navigation(World& world);

}  // namespace ka
