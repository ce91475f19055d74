// The navigation components by the names documents use.
#include "engine/nav/register.hpp"

#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_cut.hpp"
#include "engine/nav/nav_mesh_settings.hpp"

namespace ka {
void register_nav_components(ComponentRegistry& registry) {
    registry.add<NavMeshSettings>("NavMeshSettings");
    registry.add<NavCut>("NavCut");
    registry.add<NavAgent>("NavAgent");
}
}  // namespace ka
