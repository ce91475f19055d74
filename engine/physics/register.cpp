// The physics components by the names documents use.
#include "engine/physics/register.hpp"

#include "engine/physics/body.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/mesh_collider.hpp"

namespace ka {
// Ties each component name a document may use to its C++ type in the given registry, so changing a
// string here breaks documents that use the old one.
void register_physics_components(ComponentRegistry& registry) {
    registry.add<Body>("Body");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<HexPrismCollider>("HexPrismCollider");
    registry.add<MeshCollider>("MeshCollider");
}
}  // namespace ka
