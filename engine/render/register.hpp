// Registers the render component types with the document loader.
#pragma once
#include "engine/scene/registry.hpp"

namespace ka {
void register_render_components(ComponentRegistry& registry);
}
