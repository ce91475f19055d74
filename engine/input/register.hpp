// Registers the on-screen input controls with the document loader.
#pragma once
#include "engine/scene/registry.hpp"

namespace ka {
void register_input_components(ComponentRegistry& registry);
}
