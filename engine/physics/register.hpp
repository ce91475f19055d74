// Registers the physics component types with the document loader.
#pragma once
#include "engine/scene/registry.hpp"

namespace ka {
void register_physics_components(ComponentRegistry& registry);
}
