// Registers the navigation component types with the document loader.
#pragma once
#include "engine/scene/registry.hpp"

namespace ka {
void register_nav_components(ComponentRegistry& registry);
}
