// NavMeshSettings: its fields, and the bake it asks for when its scene comes to life.
#include "engine/nav/nav_mesh_settings.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/nav/navigation_world.hpp"

namespace ka {

void NavMeshSettings::bind(Binding& b) {
    b.field("agent_radius", params.agent_radius);
    b.field("agent_height", params.agent_height);
    b.field("max_climb", params.max_climb);
    b.field("max_slope", params.max_slope);
    b.field("cell_size", params.cell_size);
    b.field("cell_height", params.cell_height);
}

void NavMeshSettings::on_enable() {
    if (auto* nav = world().service<NavigationWorld>()) nav->request_bake();
    else log::error(object().path() + ": NavMeshSettings needs the navigation world, which is not installed");
}

}  // namespace ka
